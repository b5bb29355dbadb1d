// The web view's HTTP API with a real HTTP client: actions through POST /api/act reach the
// session's thread and its screens, the event stream carries the change an action made, and
// what is not the page's own (another Host, another site, no token off loopback, too big a
// body) is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Lobby.hpp"
#include "Options.hpp"
#include "Traffic.hpp"
#include "WebView.hpp"

namespace orbit::lobby::web {
namespace {

constexpr std::string_view kMenu = "Menu/UI_MenuMain";
constexpr std::string_view kSetting = "Menu/UI_GameSetting";

// An offline lobby with its web view; the test's thread is the session's, the client runs on
// a thread of its own, as a browser beside the shell does.
class WebViewTest : public ::testing::Test {
 protected:
  // The lobby has to be started before the view is built on it. An empty address means loopback
  // and port 0, a free port the system picks, so runs side by side do not collide.
  void Serve(std::string address = {}) {
    lobby = std::make_unique<Lobby>(LobbyOptions{}, std::make_unique<NoLink>("offline"));
    std::string error;
    ASSERT_TRUE(lobby->Start(error)) << error;
    web = std::make_unique<WebView>(*lobby, WebOptions{std::move(address)});
    ASSERT_TRUE(web->Start(error)) << error;
  }
  void SetUp() override { Serve(); }
  // The view works on the lobby it was given by reference, so it goes first. A test may call this
  // itself to serve another address; the call after the test then resets whatever is there, and
  // resetting an empty pointer does nothing.
  void TearDown() override {
    web.reset();
    lobby.reset();
  }
  // Runs `client` on its own thread while this one runs the tasks it hands the session.
  void WithClient(const std::function<void()>& client) {
    std::atomic<bool> done = false;
    std::thread thread([&] {
      client();
      done = true;
    });
    while (!done) {
      // The end of `client` does not signal this descriptor, so the wait is cut off at 20 ms to
      // look at `done` again.
      pollfd wake{web->WakeFd(), POLLIN, 0};
      ::poll(&wake, 1, 20);
      // Requests that need the session wait for this call; without it they would sit until the
      // client's read timeout.
      web->RunPending();
    }
    // Once joined, what the client wrote into captured variables can be read here without a lock,
    // so the checks come after WithClient.
    thread.join();
  }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", web->Port());
    client.set_read_timeout(5, 0);
    return client;
  }
  std::string Own() const { return "127.0.0.1:" + std::to_string(web->Port()); }
  static Json Parse(const httplib::Result& result) {
    // A failed request becomes JSON null, and a body that is not JSON a discarded value, because
    // the last argument turns the parser's exceptions off. Neither is an object, so is_object()
    // tells both from a real answer.
    return result ? Json::parse(result->body, nullptr, false) : Json();
  }
  static Json Act(httplib::Client& client, const Json& body) {
    return Parse(client.Post("/api/act", body.dump(), "application/json"));
  }
  // The widget of a screen in /api/screens, or null.
  static Json Widget(const Json& screens, std::string_view screen, std::string_view path) {
    for (const Json& s : screens["screens"]) {
      if (s["id"] != screen) continue;
      for (const Json& w : s["widgets"])
        if (w["path"] == path) return w;
    }
    return nullptr;
  }

  std::unique_ptr<Lobby> lobby;
  std::unique_ptr<WebView> web;
};

TEST_F(WebViewTest, AClickPostedOpensTheScreenThatScreensThenShows) {
  Json before, answer, after;
  WithClient([&] {
    httplib::Client client = Client();
    // Taken before the click, so that the missing CloseButton shows it was the click that opened
    // the settings screen.
    before = Parse(client.Get("/api/screens"));
    answer = Act(client, {{"action", "click"}, {"target", std::string(kMenu) + ":SettingButton"}});
    after = Parse(client.Get("/api/screens"));
  });
  EXPECT_TRUE(Widget(before, kSetting, "CloseButton").is_null());
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_TRUE(lobby->Host().gui.IsShown(kSetting));
  Json close = Widget(after, kSetting, "CloseButton");
  ASSERT_TRUE(close.is_object()) << after.dump();
  EXPECT_EQ(close["kind"], "Button");
  EXPECT_EQ(close["enabled"], true);
  EXPECT_EQ(close["shown"], true);
  Json music = Widget(after, kSetting, "BGMToggle");
  EXPECT_EQ(music["toggle"], true);
  EXPECT_GT(after["serial"].get<uint64_t>(), before["serial"].get<uint64_t>());
  ASSERT_EQ(after["screens"].size(), lobby->Host().gui.ShownScreens().size());
  EXPECT_EQ(after["screens"].back()["id"], kSetting);  // bottom to top: the newest last
  EXPECT_EQ(after["screens"].back()["layer"], "Normal");
  // A refused press is the shell's error, with the input simulator's reason.
  WithClient([&] {
    httplib::Client client = Client();
    answer = Act(client, {{"action", "click"}, {"target", std::string(kMenu) + ":NoSuchButton"}});
  });
  EXPECT_EQ(answer["ok"], false);
  EXPECT_NE(answer["error"].get<std::string>().find("NoSuchButton"), std::string::npos)
      << answer.dump();
}

TEST_F(WebViewTest, TypedTextReachesTheInputAsItWasWithQuotesAndMarkup) {
  // Quotes and the backslash need escaping in JSON, the angle brackets in HTML. Equal text after
  // the round trip shows that no escape was lost or applied twice on the way.
  const std::string typed = "<script>alert(\"x\")</script> \\ end";
  Json answer, screens;
  WithClient([&] {
    httplib::Client client = Client();
    answer =
        Act(client,
            {{"action", "type"}, {"target", std::string(kMenu) + ":InputName"}, {"value", typed}});
    screens = Parse(client.Get("/api/screens"));
  });
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(Widget(screens, kMenu, "InputName")["input"], typed);
}

TEST_F(WebViewTest, TheEventStreamCarriesTheChangeAnActionMade) {
  std::string stream;
  bool acted = false;
  WithClient([&] {
    httplib::Client events = Client();
    events.Get("/api/events", [&](const char* data, size_t size) {
      stream.append(data, size);
      // The callback runs for every chunk that arrives, so `acted` keeps the click to one. Waiting
      // for the hello event means the stream is open before the change is made, and the change
      // cannot slip by before anyone listens.
      if (!acted && stream.find("event: hello") != std::string::npos) {
        acted = true;
        httplib::Client other = Client();
        Act(other, {{"action", "click"}, {"target", std::string(kMenu) + ":SettingButton"}});
      }
      // True asks for more, false ends the request. Reading goes on until a change event and the
      // blank line that ends it have both arrived, since a chunk may stop in the middle of the
      // data.
      return stream.find("event: change") == std::string::npos ||
             stream.find("\n\n", stream.find("event: change")) == std::string::npos;
    });
  });
  ASSERT_TRUE(acted) << stream;
  size_t at = stream.find("event: change");
  ASSERT_NE(at, std::string::npos) << stream;
  size_t data = stream.find("data: ", at) + 6;
  Json change = Json::parse(stream.substr(data, stream.find("\n\n", at) - data), nullptr, false);
  ASSERT_TRUE(change.is_object()) << stream;
  EXPECT_EQ(change["opened"], Json::array({kSetting}));
  bool close = false;
  for (const Json& w : change["widgets"]) close = close || w["path"] == "CloseButton";
  EXPECT_TRUE(close) << change.dump();
  bool screenRecord = false;
  for (const Json& r : change["records"]) screenRecord = screenRecord || r["kind"] == "screen";
  EXPECT_TRUE(screenRecord) << change.dump();
}

TEST_F(WebViewTest, AForeignHostOrOriginIsRefusedAndTheOwnIsServed) {
  struct Case {
    std::string host, origin;
    int status;
  };
  const std::string own = Own();
  const std::string port = std::to_string(web->Port());
  // An origin has to match in scheme and in the whole host and port: https for http is refused,
  // and so is a longer name that merely begins with the own address.
  const Case cases[] = {
      {own, "", 200},
      {own, "http://" + own, 200},
      {"localhost:" + port, "http://localhost:" + port, 200},
      {"evil.example:" + port, "", 403},  // a name that rebinds to 127.0.0.1
      {own, "http://evil.example", 403},
      {own, "https://" + own, 403},
      {own, "http://" + own + ".evil.example", 403},
      {own, "null", 403},
  };
  for (const char* path : {"/", "/api/state"}) {
    for (const Case& c : cases) {
      int status = 0;
      int post = 0;
      WithClient([&] {
        httplib::Client client = Client();
        httplib::Headers headers{{"Host", c.host}};
        if (!c.origin.empty()) headers.emplace("Origin", c.origin);
        if (auto r = client.Get(path, headers)) status = r->status;
        if (auto r =
                client.Post("/api/act", headers, R"({"action":"confirm"})", "application/json"))
          post = r->status;
      });
      EXPECT_EQ(status, c.status) << path << " Host " << c.host << " Origin " << c.origin;
      EXPECT_EQ(post == 403, c.status == 403) << "POST Host " << c.host << " Origin " << c.origin;
    }
  }
}

TEST_F(WebViewTest, OffLoopbackEveryRequestNeedsTheTokenOfThePrintedAddress) {
  // Ends the loopback view of SetUp and serves anew on all interfaces; the fixture's own TearDown
  // later ends this second one.
  TearDown();
  Serve("0.0.0.0:0");
  const std::string token = web->Token();
  ASSERT_EQ(token.size(), 64u);  // 256 bits, in hex
  EXPECT_NE(web->Url().find("?token=" + token), std::string::npos) << web->Url();
  EXPECT_TRUE(WebView(*lobby, WebOptions{}).Token().empty()) << "loopback needs no token";
  struct Case {
    std::string target;
    httplib::Headers headers;
    int status;
  };
  // The token may come in the query, in a cookie among others or in a header. One character after
  // the right token must spoil it, so a prefix match is not enough.
  const Case cases[] = {
      {"/", {}, 403},
      {"/api/screens", {}, 403},
      {"/api/screens?token=" + std::string(64, '0'), {}, 403},
      {"/api/screens?token=" + token, {}, 200},
      {"/?token=" + token, {}, 200},
      {"/app.js", {{"Cookie", "a=b; orbit_token=" + token}}, 200},
      {"/app.js", {{"Cookie", "orbit_token=" + token + "x"}}, 403},
      {"/api/state", {{"X-Orbit-Token", token}}, 200},
  };
  for (const Case& c : cases) {
    int status = 0;
    std::string cookie;
    WithClient([&] {
      httplib::Client client = Client();
      if (auto r = client.Get(c.target, c.headers)) {
        status = r->status;
        cookie = r->get_header_value("Set-Cookie");
      }
    });
    EXPECT_EQ(status, c.status) << c.target;
    // Whichever way the token came, a served answer sets it as a cookie, so later requests such as
    // the one for /app.js can do without it in the address.
    if (status == 200) {
      EXPECT_NE(cookie.find("orbit_token=" + token), std::string::npos);
    }
  }
}

TEST_F(WebViewTest, AnActionThatIsNotOneIsRefusedWithItsReason) {
  struct Case {
    std::string body, type;
    int status;
    std::string_view says;
  };
  // The first body is 65536 bytes of x, which is not JSON either, so 413 instead of 400 shows that
  // the size is judged before the content. The second is good JSON, which leaves its type as the
  // one reason for 415.
  const Case cases[] = {
      {std::string(64 * 1024, 'x'), "application/json", 413, ""},
      {R"({"line":"state"})", "text/plain", 415, "JSON"},
      {"not json", "application/json", 400, "object"},
      {R"({"action":"explode"})", "application/json", 400, "unknown action"},
      {R"({"action":"click"})", "application/json", 400, "target"},
      {R"({"line":"quit"})", "application/json", 400, "terminal"},
  };
  for (const Case& c : cases) {
    int status = 0;
    std::string body;
    WithClient([&] {
      httplib::Client client = Client();
      if (auto r = client.Post("/api/act", c.body, c.type.c_str())) {
        status = r->status;
        body = r->body;
      }
    });
    EXPECT_EQ(status, c.status) << c.body.substr(0, 40);
    // An empty `says` is found at position 0 of any text, so the first case checks the status
    // alone.
    EXPECT_NE(body.find(c.says), std::string::npos) << body;
  }
  // A quit must be turned away before it reaches the session, not just answered with an error.
  EXPECT_FALSE(lobby->Session().Host().language.QuitRequested());
}

TEST_F(WebViewTest, StateTrafficAndJournalAnswerFromTheSession) {
  Json state, traffic, journal;
  WithClient([&] {
    httplib::Client client = Client();
    // The line form goes through the same endpoint as the named actions. This one feeds a server
    // message to the session, and its value 40 must then turn up in both the state and the
    // traffic.
    Act(client, {{"line", "inject L2CUpdateAvatarInfo {\"uiType\":6,\"uiValue\":40}"}});
    state = Parse(client.Get("/api/state"));
    traffic = Parse(client.Get("/api/traffic?n=5"));
    journal = Parse(client.Get("/api/journal?n=3"));
  });
  EXPECT_EQ(state["diamonds"], 40);
  ASSERT_TRUE(traffic.is_array());
  ASSERT_FALSE(traffic.empty());
  EXPECT_EQ(traffic[0]["name"], "LOGIN_NOTIFY_CLIENT_AVATAR_INFO");
  EXPECT_EQ(traffic[0]["direction"], "in");
  EXPECT_EQ(traffic[0]["fields"]["uiValue"], 40);
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_LT(journal[0]["seq"].get<uint64_t>(), journal[2]["seq"].get<uint64_t>());
}

TEST(WebAddress, TakesHostAndPortWithLoopbackAndAFreePortForWhatIsLeftOut) {
  struct Case {
    std::string_view text;
    bool ok;
    std::string_view host;
    int port;
  };
  // A host without a colon leaves the port out and is accepted, but a colon with nothing after it
  // is refused. 65536 is one above the largest 16-bit port, and 12x must not pass as 12.
  const Case cases[] = {
      {"", true, "127.0.0.1", 0},
      {"127.0.0.1:8080", true, "127.0.0.1", 8080},
      {":9000", true, "127.0.0.1", 9000},
      {"0.0.0.0", true, "0.0.0.0", 0},
      {"localhost:1", true, "localhost", 1},
      {"host:", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:12x", false, "", 0},
      {"host:-1", false, "", 0},
  };
  for (const Case& c : cases) {
    std::string host, error;
    // Not 0, so a parser that leaves the port untouched cannot pass for one that chose a free
    // port.
    int port = -1;
    EXPECT_EQ(ParseWebAddress(c.text, host, port, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(host, c.host) << c.text;
      EXPECT_EQ(port, c.port) << c.text;
    } else {
      EXPECT_NE(error.find("HOST:PORT"), std::string::npos) << error;
    }
  }
  EXPECT_TRUE(IsLoopback("127.0.0.1"));
  EXPECT_TRUE(IsLoopback("127.1.2.3"));
  EXPECT_TRUE(IsLoopback("::1"));
  EXPECT_TRUE(IsLoopback("localhost"));
  EXPECT_FALSE(IsLoopback("0.0.0.0"));
  EXPECT_FALSE(IsLoopback("192.168.1.2"));
}

TEST(WebOption, TakesAnOptionalAddressAndNoLinesFromAReplayOrAScriptFile) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string_view address;  // or the error's words
  };
  // What follows --web is its address unless it starts with a dash, so --offline after it stays an
  // option of its own. A script of "-" is allowed beside it where a file is refused.
  const Case cases[] = {
      {{"--web"}, true, ""},
      {{"--web", "127.0.0.1:9000"}, true, "127.0.0.1:9000"},
      {{"--web", "--offline"}, true, ""},
      {{"--offline", "--web", "0.0.0.0:0", "--lang", "English"}, true, "0.0.0.0:0"},
      {{"--web", "--script", "-"}, true, ""},
      {{"--web", "--script", "run.lobby"}, false, "--web takes its lines"},
      {{"--web", "--replay", "run.rec"}, false, "--web takes its lines"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("orbit-lobby")};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    Options options;
    std::string error;
    bool ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    EXPECT_EQ(ok, c.ok) << ::testing::PrintToString(c.args) << " " << error;
    if (c.ok) {
      EXPECT_TRUE(options.web);
      EXPECT_EQ(options.webAddress, c.address);
    } else {
      EXPECT_NE(error.find(c.address), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace orbit::lobby::web
