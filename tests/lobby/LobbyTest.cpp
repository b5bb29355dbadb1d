/*
 * Drives a Lobby through command lines and checks what a player, a script or a server would see.
 * Offline tests use a link with no server and inject messages; online tests replace the server
 * with a peer that hands over queued frames and keeps what the client sends. Several tests record
 * a run, read the recording back and replay it, comparing the end states as text. Answers for a
 * login have to be queued before Start, because Start performs the login. The remaining tests
 * cover the guest account file, the script runner's output, the refusal fields and the server
 * address syntax.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GuestAccount.hpp"
#include "Hex.hpp"
#include "Lobby.hpp"
#include "Printer.hpp"
#include "Recording.hpp"
#include "Replay.hpp"
#include "Script.hpp"
#include "ServerLinks.hpp"
#include "Traffic.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/common/ResultNames.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/Timer.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/transport/tcp/TcpTransport.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit::lobby {
namespace {

// A small screen of the test's own: a label showing the diamonds, a buy button that sends a
// shop request, a toggle, a slider and an input field.
constexpr const char* kProbePrefab =
    "UI_Probe\n"
    "  Diamonds Text text=-\n"
    "  Buy Button call=Buy\n"
    "  Music Toggle on=true\n"
    "  Speed Slider min=0 max=2 value=1\n"
    "  Name InputField placeholder=name\n"
    "  Secret hidden\n"
    "    Inner Button\n";

// Ties the prefab above to code: the name given to HostHandler must match the prefab's call=Buy,
// and the screen name must match the one AddProbe registers the prefab under.
class Probe final : public UIBase {
 public:
  Probe(Runtime& runtime) : UIBase(runtime.ui, "Test/UI_Probe"), runtime_(runtime) {
    HostHandler("Buy", &Probe::Buy);
    runtime.ui.Register(*this);
  }
  // Replaces the prefab's "-" with the current diamond count. Nothing else in Probe writes this
  // label, so a count that changes later does not reach it through this class.
  void Reset() override {
    gameObject.FindDirectChild("Diamonds")
        .Get<gui::Text>()
        .SetText(std::to_string(runtime_.playerManager.GetDiamond()));
  }
  void Buy() {
    // The numbers here are what the tests look for in the sent message: shopId 2 and itemId 7 must
    // match, and shopId 1 must not.
    runtime_.net.Send(
        MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_SHOP,
        C2LRequestHandleShop{
            .shopType = common::ShopType_Buy, .shopId = 2, .itemId = 7, .buyTimes = 1});
  }

 private:
  // Borrowed from the lobby, so a Probe must not outlive the runtime it was built with.
  Runtime& runtime_;
};

// A server stand-in behind the link: answers what the test queues.
class PeerLink final : public Link, private HostTransport {
 public:
  // The peer is both the link and its transport. The transport base is private, so code holding a
  // PeerLink reaches Send through this method.
  HostTransport& Transport() override { return *this; }
  bool Online() const override { return true; }
  // Ignores the time limit and never blocks: it reports at once whether frames are queued, so a
  // silent server costs a test no real waiting here.
  bool Wait(int) override { return !queued.empty(); }
  // Hands over the whole queue in one batch, in the order queued, and leaves it empty. Two answers
  // queued before one pump therefore arrive together, and no frame is delivered twice.
  void Take(std::vector<uint8_t>& batch) override {
    batch.clear();
    for (const Frame& frame : queued) AppendInbound(batch, frame.channel, frame.id, frame.body);
    queued.clear();
  }
  std::string Describe() const override { return "a test peer"; }
  void Send(Channel channel, uint16_t id, std::span<const uint8_t> body) override {
    // The body is copied because the span only borrows the sender's bytes, while the tests read
    // the frame long after Send has returned.
    sent.push_back(Frame{channel, id, {body.begin(), body.end()}});
  }

  // Encodes a record as a server would and holds it until the next Take. The channel defaults to
  // Game, so answers from the relation server must pass Channel::IM. The bytes are copied out
  // because the writer ends with this call.
  template <Record T>
  void Queue(MsgEnum id, const T& record, Channel channel = Channel::Game) {
    BinaryWriter writer;
    Encode(writer, record);
    queued.push_back(Frame{channel, ToWire(id), {writer.Bytes().begin(), writer.Bytes().end()}});
  }
  // Decodes the sent frame at an index and checks its id. An EXPECT does not stop the function,
  // and an ASSERT cannot be used in one that returns a value, so a bad index needs its own early
  // return with a default record to avoid reading past the end.
  template <Record T>
  T SentAs(size_t index, MsgEnum id) const {
    T record{};
    EXPECT_LT(index, sent.size());
    if (index >= sent.size()) return record;
    EXPECT_EQ(sent[index].id, ToWire(id));
    EXPECT_TRUE(Decode(std::span<const uint8_t>(sent[index].body), record));
    return record;
  }

  // Grows in sending order until a test clears it, so an index such as 0 means the first message
  // since the last clear.
  std::vector<Frame> sent;
  std::deque<Frame> queued;
};

// Gives the hex form of a text, for searching output that holds message bodies as hex digits,
// where a search for the plain text would find nothing.
std::string HexOf(std::string_view text) {
  return msg::ToHex(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A started lobby with no server. Tests that need the Probe screen call AddProbe first; the others
// run against the built-in screens alone.
struct OfflineLobby : ::testing::Test {
  OfflineLobby() {
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(lobby.Start(error)) << error;
  }
  void AddProbe() {
    lobby.Host().gui.Prefabs().Add("Test/UI_Probe", kProbePrefab);
    probe = std::make_unique<Probe>(lobby.Client());
  }
  // The probe refers to the lobby's runtime, so it is let go while the lobby is still alive.
  ~OfflineLobby() override { probe.reset(); }
  Outcome Run(std::string_view line) { return lobby.Execute(line); }

  // Declared before probe on purpose: members are destroyed in reverse order, so the lobby lasts
  // longer than the screen that refers to it.
  Lobby lobby{LobbyOptions{}, std::make_unique<NoLink>("offline")};
  std::unique_ptr<Probe> probe;
};

// A screen with a timer of one second that keeps every progress it is called back with.
class Stopwatch final : public UIBase {
 public:
  explicit Stopwatch(Runtime& runtime) : UIBase(runtime.ui, "Test/UI_Stopwatch") {
    // The name must match update=Step in the prefab the test adds, since that is how the timer
    // finds this method.
    HostHandler("Step", &Stopwatch::Step);
    runtime.ui.Register(*this);
  }
  void Go() { gameObject.FindDirectChild("Hand").Get<gui::Timer>().Start(); }
  void Step(float progress) { steps.push_back(progress); }
  std::vector<float> steps;
};

TEST_F(OfflineLobby, TickMovesTheClockAndRunsExactlyOneHostFrame) {
  // The duration is 1000 ms, so progress is the elapsed time divided by 1000.
  lobby.Host().gui.Prefabs().Add("Test/UI_Stopwatch",
                                 "UI_Stopwatch\n  Hand Timer duration=1000 update=Step\n");
  Stopwatch watch(lobby.Client());
  ASSERT_TRUE(Run("open Test/UI_Stopwatch").ok);
  watch.Go();
  ASSERT_TRUE(Run("tick 500").ok);
  // 500 of 1000 ms gives 0.5. A single entry also shows that neither opening the screen nor
  // starting the timer called back by itself, and that the tick was not split into several frames.
  EXPECT_EQ(watch.steps, (std::vector<float>{0.5f}));
  ASSERT_TRUE(Run("tick 250").ok);
  ASSERT_TRUE(Run("tick 0").ok);
  // Another 250 ms gives 750 / 1000 = 0.75, and tick 0 runs one more frame without moving the
  // clock, so 0.75 comes twice. These fractions are exact in binary, which is why the floats can
  // be compared with ==.
  EXPECT_EQ(watch.steps, (std::vector<float>{0.5f, 0.75f, 0.75f}));
}

TEST(LobbyStart, OneHostFrameRunsOnceTheStartScreensAreOpen) {
  Lobby lobby(LobbyOptions{}, std::make_unique<NoLink>("offline"));
  std::ostringstream file;
  Recorder recorder(file);
  // Set before Start, or the frame that Start runs would be missing from the recording.
  lobby.SetRecorder(&recorder);
  std::string error;
  ASSERT_TRUE(lobby.Start(error)) << error;
  recorder.End(lobby.Host().clock.NowMs(), lobby.Snapshot());
  std::istringstream in(file.str());
  Recording recording;
  ASSERT_TRUE(ReadRecording(in, recording, error)) << error;
  // The test runs nothing between Start and End, so a second start-up frame would raise this count
  // above two.
  ASSERT_EQ(recording.events.size(), 2u);
  EXPECT_EQ(recording.events[0].kind, RecordedEvent::Kind::Frame);
  EXPECT_TRUE(lobby.Host().gui.IsShown("Menu/UI_MenuMain"));
  EXPECT_TRUE(Replay(recording, nullptr).same);
}

// Covers each way a line can be wrong: unknown names, missing or extra arguments, values out of
// range, widgets of the wrong kind and JSON that does not fit the message. A widget is named by
// its path alone or as SCREEN:PATH, with | between parent and child.
TEST_F(OfflineLobby, EveryBadLineIsAOneLineErrorNamingTheProblem) {
  AddProbe();
  ASSERT_TRUE(Run("open Test/UI_Probe").ok);
  struct Case {
    const char* line;
    const char* says;
  };
  // The second text need only occur somewhere in the error. For the two bad fields it is just the
  // field's name, which leaves the rest of the wording free to change.
  const Case cases[] = {
      {"clik Buy", "unknown command 'clik' (help lists the commands)"},
      {"open Menu/UI_Nowhere", "unknown screen 'Menu/UI_Nowhere'"},
      {"open", "usage: open SCREEN [top]"},
      {"open Test/UI_Probe sideways", "expected 'top' or nothing"},
      {"close Menu/UI_Skin", "screen 'Menu/UI_Skin' is not open"},
      {"click Nowhere|Button", "no widget 'Nowhere|Button' on the open screens"},
      {"click Menu/UI_Skin:Buy", "screen 'Menu/UI_Skin' is not open"},
      {"click Test/UI_Probe:Nope", "no widget 'Nope' on Test/UI_Probe"},
      {"click Diamonds", "Test/UI_Probe Diamonds has no Button"},
      {"click Secret|Inner", "Test/UI_Probe Secret|Inner is hidden"},
      {"toggle Buy", "Buy has no toggle"},
      {"toggle Music sideways", "expected on or off"},
      {"slide Speed fast", "expected a number, got 'fast'"},
      {"slide Music 1", "has no Slider"},
      {"type Name", "usage: type PATH TEXT"},
      {"type Name \"open", "a quote is not closed"},
      {"tick -5", "expected milliseconds from 0 to 3600000"},
      {"tick 10 20", "too many arguments"},
      {"confirm", "no dialog is open"},
      {"cancel", "no dialog is open"},
      {"tree Menu/UI_Skin", "screen 'Menu/UI_Skin' has no tree"},
      {"msgs 0", "expected a count, got '0'"},
      {"log many", "expected a count, got 'many'"},
      {"inject NoSuchMessage", "unknown message 'NoSuchMessage'"},
      {"inject 999", "unknown message id 999"},
      {"inject L2CAckHandleShopResult {\"result\":", "bad JSON"},
      {"inject L2CAckHandleShopResult [1]", "fields must be a JSON object"},
      {"inject L2CAckHandleShopResult {\"nope\":1}", "nope"},
      {"inject L2CAckHandleShopResult {\"result\":300}", "result"},
      {"match", "match needs a server, and offline"},
      {"lang Klingon", "unknown language 'Klingon'"},
      {"expect sideways", "unknown expectation 'sideways'"},
      {"expect text Nope x", "no widget 'Nope'"},
      {"wait NoSuchMessage", "unknown message 'NoSuchMessage'"},
      {"wait L2CAckHandleShopResult soon", "expected milliseconds"},
  };
  for (const Case& c : cases) {
    Outcome outcome = Run(c.line);
    EXPECT_FALSE(outcome.ok) << c.line;
    // Two kinds of failure are kept apart: expectation is set when a check was understood but did
    // not hold, and stays false when the line itself could not be carried out. So "expect
    // sideways" and "expect text Nope x" count as bad lines, not as failed checks.
    EXPECT_FALSE(outcome.expectation) << c.line;
    EXPECT_NE(outcome.error.find(c.says), std::string::npos)
        << c.line << " said: " << outcome.error;
    // One line per error matters to the script runner, which puts the file name and line number in
    // front of it.
    EXPECT_EQ(outcome.error.find('\n'), std::string::npos) << c.line;
  }
  // The screen is still there and answers.
  EXPECT_TRUE(Run("click Buy").ok);
}

TEST_F(OfflineLobby, DrivesAScreenAndChecksWhatATesterLooksAt) {
  AddProbe();
  // Injected before the screen opens, because Reset copies the count into the label as the screen
  // is shown.
  Run("inject L2CSendAvatarInfo {\"AvatarInfo\":{\"uiDiamond\":120}}");
  ASSERT_TRUE(Run("open Test/UI_Probe").ok);
  EXPECT_TRUE(Run("expect screen Test/UI_Probe").ok);
  EXPECT_TRUE(Run("expect text Diamonds 120").ok);
  // The same label again, this time with its screen named and its text quoted; both forms must
  // give the same answer.
  EXPECT_TRUE(Run("expect text Test/UI_Probe:Diamonds \"120\"").ok);
  EXPECT_TRUE(Run("expect hidden Secret|Inner").ok);
  EXPECT_TRUE(Run("expect visible Buy").ok);

  ASSERT_TRUE(Run("click Buy").ok);
  // Only the fields written here are compared. The request also carries shopType and buyTimes, and
  // leaving them out does not make the check fail.
  EXPECT_TRUE(Run("expect sent C2LRequestHandleShop {\"shopId\":2,\"itemId\":7}").ok);
  // The button sent shopId 2, so asking for 1 is a failed expectation, and the error must list
  // what was really sent so that a tester can see the difference.
  Outcome wrong = Run("expect sent C2LRequestHandleShop {\"shopId\":1}");
  EXPECT_TRUE(wrong.expectation);
  EXPECT_NE(wrong.error.find("CLIENT_REQUEST_LOGIN_HANDLE_SHOP {\"shopType\":1,\"shopId\":2"),
            std::string::npos)
      << wrong.error;

  ASSERT_TRUE(Run("inject L2CAckHandleShopResult {\"result\":0}").ok);
  // In the order they happened: the answer, then the notice it caused.
  EXPECT_TRUE(Run("expect received LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT {\"result\":0}").ok);
  // An expect line is not an action, so it leaves the window open: this check, the one before it
  // and the one after it all look at the results of the same inject.
  EXPECT_TRUE(Run("expect notice \"Purchase successful\" white").ok);
  Outcome red = Run("expect notice \"Purchase successful\" red");
  // White is reported as #FFFFFF: the text matched and only the colour was wrong, so the error
  // shows the notice with its actual colour.
  EXPECT_NE(red.error.find("shown: \"Purchase successful\" #FFFFFF"), std::string::npos)
      << red.error;
  // A new action starts a new window: the notice was before it.
  Run("tick 10");
  EXPECT_FALSE(Run("expect notice \"Purchase successful\"").ok);

  EXPECT_TRUE(Run("toggle Music off").ok);
  EXPECT_TRUE(Run("slide Speed 1.5").ok);
  // The text runs to the end of the line, so a name with a space needs no quotes here.
  EXPECT_TRUE(Run("type Name Ada Lovelace").ok);
  EXPECT_TRUE(Run("expect text Name \"Ada Lovelace\"").ok);
  View view = lobby.TakeView();
  // Screens are listed from bottom to top, which is why back() is the probe.
  ASSERT_EQ(view.screens.size(), 2u);  // the start screen, and the probe on top of it
  const std::string& probe = view.screens.back().tree;
  // In the tree, [ ] is a toggle that is off, <1.5> a slider's value and {...} the text of an
  // input field.
  EXPECT_NE(probe.find("Music [ ]"), std::string::npos) << probe;
  EXPECT_NE(probe.find("Speed <1.5>"), std::string::npos);
  EXPECT_NE(probe.find("Name {Ada Lovelace}"), std::string::npos);

  Outcome tree = Run("tree");
  // The hidden mark stands on Secret, the widget that is itself hidden. Inner is listed without
  // it, although a click on Inner is refused because its parent is hidden.
  EXPECT_NE(tree.text.find("Test/UI_Probe:Secret|Inner Button\n"), std::string::npos) << tree.text;
  EXPECT_NE(tree.text.find("Test/UI_Probe:Secret (hidden)\n"), std::string::npos);
  std::vector<std::string> paths = lobby.WidgetPaths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), "Test/UI_Probe:Buy"), paths.end());
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "Secret|Inner"), paths.end());

  EXPECT_TRUE(Run("close").ok);
  EXPECT_TRUE(Run("expect closed Test/UI_Probe").ok);
  // Still 120 after the purchase: the injected answer carries only a result, and the count changes
  // only when a message brings a new one.
  EXPECT_NE(Run("state").text.find("diamonds 120"), std::string::npos);
  // The arrow -> marks a message the client sent. The request and the injected answer are the last
  // two messages, so a count of 2 still reaches back to the request.
  EXPECT_NE(Run("msgs 2").text.find("-> game 1031 CLIENT_REQUEST_LOGIN_HANDLE_SHOP"),
            std::string::npos);
}

TEST_F(OfflineLobby, WaitWithoutAServerFailsAtOnceAsAnExpectation) {
  // The time limit is 100 seconds, so a wait that really waited would be plain to see. The line is
  // well formed, so this is a failed expectation and not a bad line.
  Outcome outcome = Run("wait L2CAckHandleShopResult 100000");
  EXPECT_TRUE(outcome.expectation);
  EXPECT_NE(outcome.error.find("with no server"), std::string::npos) << outcome.error;
}

TEST_F(OfflineLobby, ALanguageSwitchRestartsTheClientInTheNewLanguage) {
  // The same answer is injected before and after the switch, so the language is the only thing
  // that can change the notice.
  Run("inject L2CAckHandleShopResult {\"result\":0}");
  EXPECT_TRUE(Run("expect notice \"Purchase successful\"").ok);
  ASSERT_TRUE(Run("lang ChineseSimplified").ok);
  EXPECT_EQ(lobby.Language(), "ChineseSimplified");
  // A fresh runtime: its journal starts again with GameStart.
  EXPECT_EQ(lobby.Host().journal.Lines().front(), "SampleDebuger.LogGreen(GameStart)");
  Run("inject L2CAckHandleShopResult {\"result\":0}");
  EXPECT_TRUE(Run("expect notice \"购买成功\"").ok) << Run("expect notice \"购买成功\"").error;
}

// What one script run left behind: status is 0 when it passed and 1 when it stopped at a failure,
// with normal output and errors kept apart.
struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

// Runs a script in a fresh offline lobby. The setup function, when given, is called after Start
// and before the first line. The name "walk.lobby" is what errors carry in front of the line
// number.
ScriptRun RunText(const std::string& script, std::function<void(Lobby&)> setup = {}) {
  Lobby lobby(LobbyOptions{}, std::make_unique<NoLink>("offline"));
  std::string error;
  EXPECT_TRUE(lobby.Start(error));
  if (setup) setup(lobby);
  std::ostringstream out;
  std::ostringstream err;
  Printer printer(out, err, false, false);
  std::istringstream in(script);
  int status = RunScript(lobby, in, "walk.lobby", printer);
  return {status, out.str(), err.str()};
}

TEST(ScriptRunner, TheFirstWrongExpectationStopsTheRunNamingItsLine) {
  ScriptRun run = RunText(
      "# a purchase\n"
      "inject L2CAckHandleShopResult {\"result\":0}\n"
      "\n"
      "expect notice \"Purchase successful\" white\n"
      "expect notice \"Bought\" white\n"
      "inject L2CAckHandleShopResult {\"result\":3}\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "error: walk.lobby:5: expected notice \"Bought\" #FFFFFF since the last action; "
            "shown: \"Purchase successful\" #FFFFFF\n");
  // The last inject has result 3, a value used nowhere else in the script, so finding it in the
  // output would mean that line ran.
  EXPECT_EQ(run.out.find("result\":3"), std::string::npos) << "ran past the failure";
}

TEST(ScriptRunner, ABadCommandFailsTheRunUnlessTheNextLineExpectsIt) {
  // An expected error is still printed; it just no longer fails the run.
  ScriptRun checked = RunText("clik Buy\nexpect error unknown command 'clik'\nhelp\n");
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.err.find("error: unknown command 'clik'"), std::string::npos);

  ScriptRun unchecked = RunText("help\n\nclik Buy\n# comment\nhelp\n");
  EXPECT_EQ(unchecked.status, 1);
  EXPECT_NE(unchecked.err.find("walk.lobby:3: unknown command 'clik'"), std::string::npos)
      << unchecked.err;

  // A bad command at the end has no line after it to expect it, so it must fail the run when the
  // script ends.
  ScriptRun last = RunText("help\nopen Menu/UI_Nowhere\n");
  EXPECT_EQ(last.status, 1);
  EXPECT_NE(last.err.find("walk.lobby:2: unknown screen"), std::string::npos) << last.err;

  ScriptRun wrongError = RunText("clik\nexpect error no such thing\n");
  EXPECT_EQ(wrongError.status, 1);
  EXPECT_NE(wrongError.err.find("walk.lobby:2: expected the line before to fail with \"no such "
                                "thing\", it said \"unknown command 'clik'"),
            std::string::npos)
      << wrongError.err;
}

TEST(ScriptRunner, JsonOutputIsOneObjectALine) {
  Lobby lobby(LobbyOptions{}, std::make_unique<NoLink>("offline"));
  std::string error;
  ASSERT_TRUE(lobby.Start(error));
  std::ostringstream out;
  std::ostringstream err;
  Printer printer(out, err, false, true);
  std::istringstream in("inject L2CAckHandleShopResult {\"result\":0}\nclik\nexpect error clik\n");
  ASSERT_EQ(RunScript(lobby, in, "-", printer), 0);
  std::istringstream lines(out.str());
  std::vector<msg::Json> objects;
  // Parsing each output line by itself is what proves the format: an object spread over two lines
  // would not parse.
  for (std::string line; std::getline(lines, line);) objects.push_back(msg::Json::parse(line));
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["notices"][0]["text"], "Purchase successful");
  EXPECT_EQ(objects[0]["notices"][0]["color"], "#FFFFFF");
  EXPECT_EQ(objects[1]["ok"], false);
  EXPECT_EQ(objects[1]["line"], 2);
  EXPECT_EQ(objects[2]["ok"], true);
}

// Records a run, then replays the recording with no server.
struct RecordedRun {
  // The recording is the whole text as written; state is the snapshot taken just before it was
  // closed, which a replay has to reach again.
  std::string recording;
  std::string state;
};

RecordedRun RecordOffline(const std::vector<std::string>& lines) {
  std::ostringstream file;
  // Made before the lobby, so it is destroyed after it and the pointer the lobby holds stays valid
  // throughout.
  Recorder recorder(file);
  Lobby lobby(LobbyOptions{}, std::make_unique<NoLink>("offline"));
  lobby.SetRecorder(&recorder);
  std::string error;
  EXPECT_TRUE(lobby.Start(error));
  for (const std::string& line : lines) lobby.Execute(line);
  // One snapshot serves both as the recording's end state and as the returned value, so the two
  // cannot differ.
  std::string state = lobby.Snapshot();
  recorder.End(lobby.Host().clock.NowMs(), state);
  return {file.str(), state};
}

TEST(RecordAndReplay, AReplayEndsInTheRecordedState) {
  RecordedRun run = RecordOffline({
      "lang ChineseTraditional",
      "inject L2CSendAvatarInfo {\"AvatarInfo\":{\"uiDiamond\":50,\"szPlayerName\":\"Ada\"}}",
      "inject L2CSendItemInfo "
      "{\"sItemInfoVec\":[{\"m_uiItemId\":1001,\"m_uiCount\":1,\"m_nGrid\":3}]}",
      "help",
      "tick 250",
      "inject L2CUpdateAvatarInfo {\"uiType\":6,\"uiValue\":40}",
      "inject L2CAckHandleShopResult {\"result\":0}",
  });
  EXPECT_NE(run.state.find("language ChineseTraditional"), std::string::npos) << run.state;
  std::istringstream in(run.recording);
  Recording recording;
  std::string error;
  ASSERT_TRUE(ReadRecording(in, recording, error)) << error;
  // The header holds the language at the start, English, while the run ends in ChineseTraditional.
  // The replay has to carry out the recorded lang line to get there.
  EXPECT_EQ(recording.language, "English");
  ReplayResult result = Replay(recording, nullptr);
  EXPECT_TRUE(result.hasEnd);
  EXPECT_TRUE(result.same) << SnapshotDifference(result.recorded, result.replayed);
  // A check against the state the live run returned, and not only against the copy stored in the
  // recording.
  EXPECT_EQ(result.replayed, run.state);

  // A recording with one inbound message taken out ends elsewhere, and the replay says so.
  Recording cut = recording;
  // An injected message is recorded as the command line that injected it, so the event is found by
  // its text.
  auto first = std::find_if(cut.events.begin(), cut.events.end(), [](const RecordedEvent& e) {
    return e.kind == RecordedEvent::Kind::Command && e.text.starts_with("inject L2CSendAvatarInfo");
  });
  // Checked before the erase, since erasing at end() is undefined.
  ASSERT_NE(first, cut.events.end());
  cut.events.erase(first);
  ReplayResult different = Replay(cut, nullptr);
  EXPECT_FALSE(different.same);
  // The recorded end state still has the player name "Ada", but the message that set it is gone,
  // so the name must show up in the difference.
  EXPECT_NE(SnapshotDifference(different.recorded, different.replayed).find("name \"Ada\""),
            std::string::npos);
}

TEST(RecordAndReplay, ARecordingThatIsNotOneIsRefusedWithItsLine) {
  Recording recording;
  std::string error;
  std::istringstream notJson(
      "{\"orbit-lobby\":\"recording\",\"version\":1,\"language\":\"English\","
      "\"online\":false,\"startMs\":0}\n{\"t\":1}\n");
  EXPECT_FALSE(ReadRecording(notJson, recording, error));
  EXPECT_EQ(error, "line 2: an event of no known kind");
  std::istringstream other("hello\n");
  EXPECT_FALSE(ReadRecording(other, recording, error));
  EXPECT_NE(error.find("line 1:"), std::string::npos);
}

// A lobby joined to a PeerLink but not yet started, which leaves the test free to queue the login
// answers before it calls Start.
struct OnlineLobby : ::testing::Test {
  OnlineLobby() {
    auto owned = std::make_unique<PeerLink>();
    // Taken before the move, because the lobby owns the link from then on and owned is left empty.
    peer = owned.get();
    LobbyOptions options;
    options.guest = {"guest-test", "s3cret-s3cret"};
    // Kept short for the silent login test, whose expected error quotes this number.
    options.loginTimeoutMs = 200;
    lobby = std::make_unique<Lobby>(options, std::move(owned));
  }

  // Borrowed from the lobby and valid only while the lobby lives.
  PeerLink* peer = nullptr;
  std::unique_ptr<Lobby> lobby;
};

TEST_F(OnlineLobby, LogsInAsTheGuestEntersAndStartsWithSecretsKeptOutOfSight) {
  // The account id is 2^64 - 1, the largest a uint64 can hold, so a trip through a signed or
  // floating-point number would change it.
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
              L2CGuestLoginResult{.uiResult = common::LoginResult_Success,
                                  .uiAccountId = 18446744073709551615ull,
                                  .szUser = "guest-test",
                                  .szPassword = "s3cret-s3cret",
                                  .szSign = "sig-abc",
                                  .uiTime = 77});
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT,
              L2CAckEnterResult{.uiResult = common::EnterResult_Success});
  std::ostringstream file;
  Recorder recorder(file);
  lobby->SetRecorder(&recorder);
  std::string error;
  ASSERT_TRUE(lobby->Start(error)) << error;

  // Login, enter, then the relation entry with the login's time and signature.
  ASSERT_EQ(peer->sent.size(), 3u);
  C2LGuestLogin login;
  ASSERT_TRUE(Decode(std::span<const uint8_t>(peer->sent[0].body), login));
  EXPECT_EQ(login.szName, "guest-test");
  EXPECT_EQ(login.szPassword, "s3cret-s3cret");
  C2LRequestEnter enter;
  ASSERT_TRUE(Decode(std::span<const uint8_t>(peer->sent[1].body), enter));
  EXPECT_EQ(enter.uiAccountId, 18446744073709551615ull);
  EXPECT_EQ(enter.uiTime, 77u);
  EXPECT_EQ(enter.szSign, "sig-abc");
  // The relation entry goes out on the IM channel, unlike answers and requests of the login
  // service in these tests, which use Game.
  EXPECT_EQ(peer->sent[2].channel, Channel::IM);
  auto relation = peer->SentAs<C2RRequestEnterRelation>(2, MsgEnum::CLIENT_REQUEST_RELATION_ENTER);
  EXPECT_EQ(relation.uiTime, 77u);
  EXPECT_EQ(relation.szSign, "sig-abc");
  EXPECT_TRUE(lobby->Host().journal.Contains("SampleDebuger.LogGreen(GameStart)"));

  // Shown, logged and recorded without the secret or the signature.
  std::string msgs = lobby->Execute("msgs").text;
  EXPECT_EQ(msgs.find("s3cret"), std::string::npos) << msgs;
  EXPECT_EQ(msgs.find("sig-abc"), std::string::npos);
  EXPECT_NE(msgs.find("\"szPassword\":\"(hidden)\""), std::string::npos);
  // Account ids are printed as JSON strings, because many JSON readers store numbers as doubles
  // and would round 2^64 - 1.
  EXPECT_NE(msgs.find("\"uiAccountId\":\"18446744073709551615\""), std::string::npos);
  // The password is looked for as hex, since a recorded message body would not show it as plain
  // text.
  EXPECT_EQ(file.str().find(HexOf("s3cret")), std::string::npos);
  for (const std::string& line : lobby->Host().log.Lines())
    EXPECT_EQ(line.find("s3cret"), std::string::npos);

  // The recording replays through the same login and start-up.
  recorder.End(lobby->Host().clock.NowMs(), lobby->Snapshot());
  std::istringstream in(file.str());
  Recording recording;
  ASSERT_TRUE(ReadRecording(in, recording, error)) << error;
  EXPECT_TRUE(recording.online);
  ReplayResult result = Replay(recording, nullptr);
  EXPECT_TRUE(result.same) << SnapshotDifference(result.recorded, result.replayed);
}

TEST_F(OnlineLobby, ARefusedOrSilentLoginFailsWithItsReason) {
  // Only the login answer is queued: a refusal ends Start before it gets as far as entering, and
  // the server's code is passed on in the error.
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, L2CGuestLoginResult{.uiResult = -3});
  std::string error;
  EXPECT_FALSE(lobby->Start(error));
  EXPECT_EQ(error, "the login server refused the guest login (code -3)");

  LobbyOptions options;
  options.loginTimeoutMs = 200;
  // A second lobby whose peer has nothing queued stands for a server that never answers.
  Lobby silent(options, std::make_unique<PeerLink>());
  EXPECT_FALSE(silent.Start(error));
  EXPECT_EQ(error, "no answer from the login server in 200 ms");
}

TEST(GuestAccountStore, MadeOnceKeptPrivateAndReadBack) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orbit-guest-" + std::to_string(::getpid()));
  // The process id keeps parallel runs apart, but an id can come round again, so anything left by
  // an earlier run is removed first. It also makes LoadOrCreateGuest create the directory itself.
  std::filesystem::remove_all(dir);
  std::filesystem::path file = dir / "guest";
  GuestAccount first;
  std::string error;
  ASSERT_TRUE(LoadOrCreateGuest(file, first, error)) << error;
  EXPECT_TRUE(first.name.starts_with("guest-"));
  EXPECT_EQ(first.secret.size(), 64u);
  // The word struct is needed because stat is also the name of a function.
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the permissions: 0600 means the
  // owner may read and write, and nobody else may do either.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  GuestAccount again;
  ASSERT_TRUE(LoadOrCreateGuest(file, again, error)) << error;
  EXPECT_EQ(again.name, first.name);
  EXPECT_EQ(again.secret, first.secret);

  // Another guest gets another secret; a file others could read is narrowed first.
  GuestAccount other;
  ASSERT_TRUE(LoadOrCreateGuest(dir / "other", other, error));
  EXPECT_NE(other.secret, first.secret);
  ::chmod(file.c_str(), 0644);
  // Loading an existing file must also put its permissions back to 0600, not only creating one.
  ASSERT_TRUE(LoadOrCreateGuest(file, again, error));
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load. The file has a name and no secret, and it must be refused rather than replaced by a new
  // guest.
  std::ofstream(dir / "damaged") << "only-a-name\n";
  EXPECT_FALSE(LoadOrCreateGuest(dir / "damaged", again, error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbit::lobby

namespace orbit::lobby {
namespace {

// Logged in through the peer, ready for the relation and match steps.
struct EnteredLobby : OnlineLobby {
  EnteredLobby() {
    // The result is left at its default, which Start accepts as a success. Account 42 is the id
    // the match tests expect to see again.
    peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
                L2CGuestLoginResult{.uiAccountId = 42, .szSign = "sig", .uiTime = 5});
    peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT,
                L2CAckEnterResult{.uiResult = common::EnterResult_Success});
    std::string error;
    EXPECT_TRUE(lobby->Start(error)) << error;
    // Drops the login traffic, so that index 0 in a test is the first message the test itself
    // caused.
    peer->sent.clear();
  }
  std::string State() { return lobby->Execute("state").text; }
};

TEST_F(OnlineLobby, ARefusedOrSilentRelationServerIsLoggedAndTheLobbyGoesOn) {
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, L2CGuestLoginResult{.uiAccountId = 7});
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT,
              L2CAckEnterResult{.uiResult = common::EnterResult_Success});
  // Sent on the IM channel, where relation answers belong. The code 3 in the log line is
  // RelationResult_DBErr.
  peer->Queue(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT,
              R2CAckEnterRelationResult{.uiResult = common::RelationResult_DBErr}, Channel::IM);
  std::string error;
  ASSERT_TRUE(lobby->Start(error)) << error;
  EXPECT_NE(lobby->Execute("log 3").text.find("the relation server refused to enter (code 3)"),
            std::string::npos);
  EXPECT_NE(lobby->Execute("state").text.find("relations: not entered"), std::string::npos);
  EXPECT_TRUE(lobby->Host().gui.IsShown("Menu/UI_MenuMain"));
}

TEST_F(EnteredLobby, AClosingFromTheServerIsAnEventAndHoldsTheSessionDownUntilLogin) {
  // Built by hand because this id belongs to the host and is not one of the MsgEnum values that
  // Queue takes.
  BinaryWriter closing;
  Encode(closing, G2HClosing{.reason = HostClose_Kicked, .text = "kicked by an operator"});
  peer->queued.push_back(
      Frame{Channel::Game, kHostClosingId, {closing.Bytes().begin(), closing.Bytes().end()}});
  // Handles the waiting frames without waiting for more; an answer the test has queued is dealt
  // with when this returns.
  lobby->Pump(0);
  EXPECT_EQ(
      lobby->TakeView().events,
      (std::vector<std::string>{
          "the server closed the connection: kicked by an operator; logged out until login"}));
  EXPECT_TRUE(lobby->Session().HeldDown());
  EXPECT_NE(lobby->Execute("msgs 1").text.find(
                "10901 G2HClosing {\"reason\":1,\"text\":\"kicked by an operator\"}"),
            std::string::npos)
      << lobby->Execute("msgs 1").text;
  // The refusal comes from the client's own state: the link is still online, but the session is
  // held down until a new login.
  EXPECT_EQ(lobby->Execute("match").error, "match needs a player who has entered the game");

  // `login` logs in afresh, enters, and enters the relation server with the fresh signature.
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT,
              L2CGuestLoginResult{.uiAccountId = 42, .szSign = "sig-2", .uiTime = 9});
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT,
              L2CAckEnterResult{.uiResult = common::EnterResult_Success});
  Outcome login = lobby->Execute("login");
  ASSERT_TRUE(login.ok) << login.error;
  EXPECT_FALSE(lobby->Session().HeldDown());
  // Login, enter and relation entry, and nothing else: neither the closing nor the refused match
  // sent a message, so the login is at index 0.
  ASSERT_EQ(peer->sent.size(), 3u);
  peer->SentAs<C2LGuestLogin>(0, MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN);
  EXPECT_EQ(peer->SentAs<C2LRequestEnter>(1, MsgEnum::CLIENT_REQUEST_LOGIN_ENTER).szSign, "sig-2");
  auto relation = peer->SentAs<C2RRequestEnterRelation>(2, MsgEnum::CLIENT_REQUEST_RELATION_ENTER);
  EXPECT_EQ(relation.szSign, "sig-2");
  EXPECT_EQ(relation.uiTime, 9u);
  // Only the new login is listed, because the earlier TakeView already took the closing event.
  EXPECT_EQ(lobby->TakeView().events, (std::vector<std::string>{"logged in again as guest-test"}));
}

TEST_F(EnteredLobby, StateShowsTheRelationsOnceTheRelationServerSendsThem) {
  // Nothing came from the relation server within the time-out: said, and the lobby goes on.
  EXPECT_NE(lobby->Execute("log 3").text.find("no relation record from the relation server"),
            std::string::npos);
  EXPECT_NE(State().find("relations: not entered"), std::string::npos) << State();
  // The two counts differ so that a mix-up would show: uiConcerneds 2 must appear as follows, and
  // uiFuns 3 as fans.
  stBasePersion self{.uiPlayerId = 42, .szName = "Me", .uiFuns = 3, .uiConcerneds = 2};
  peer->Queue(MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO, R2CSendClientPlayerInfo{self},
              Channel::IM);
  lobby->Pump(0);
  EXPECT_NE(State().find("relations: follows 2, fans 3, black list 0"), std::string::npos)
      << State();
}

TEST_F(EnteredLobby, MatchQueuesEntersTheNamedRoomAndShowsTheRankUpWhenTheSummaryArrives) {
  ASSERT_TRUE(lobby->Execute("match").ok);
  auto queue = peer->SentAs<C2LRequestHandleRoom>(0, MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM);
  EXPECT_EQ(queue.byHandleType, common::RoomAction_Queue);

  // A refused queue is a log line; the host enters nothing.
  peer->sent.clear();
  // Code 2 in the log line is RoomResult_AlreadySeated.
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT,
              L2CAckHandleRoomResult{.uiResult = common::RoomResult_AlreadySeated});
  lobby->Pump(0);
  EXPECT_TRUE(peer->sent.empty());
  EXPECT_NE(lobby->Execute("log 5").text.find("refused the match queue (code 2)"),
            std::string::npos);

  // The room the login service names is entered with its own signature, as this account.
  peer->Queue(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM,
              L2CNotifyEnterRoom{.uiRoomId = 18446744073709551615ull,
                                 .szIP = "127.0.0.1",
                                 .uiPort = 7001,
                                 .byHandleType = common::RoomAction_Queue,
                                 .uiTime = 900,
                                 .szSign = "room-sig"});
  lobby->Pump(0);
  // The request goes out over the same link, although the notice names an address and a port. The
  // account id comes from the login, while the room, time and signature are taken from the notice.
  auto enter =
      peer->SentAs<C2GRequestEnterSimpleScene>(0, MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE);
  EXPECT_EQ(enter.uiAccountId, 42u);
  EXPECT_EQ(enter.uiRoomId, 18446744073709551615ull);
  EXPECT_EQ(enter.byHandleType, common::RoomAction_Queue);
  EXPECT_EQ(enter.uiTime, 900u);
  EXPECT_EQ(enter.szSign, "room-sig");
  EXPECT_FALSE(lobby->Host().gui.IsShown("Menu/UI_Rank_up"));

  // A summary cut short fills nothing and opens nothing; a whole one fills the host's match
  // records, stays out of the client logic, and the rank-up screen opens.
  G2HMatchSummary summary{.uiRoomId = 9, .ownRank = 2, .remainSecs = 40, .mode = "VersusMode"};
  summary.rankList.push_back(MatchRankEntry{.uiOwnerId = 42, .name = "Me", .score = 30});
  summary.own = MatchSummary{
      .resultFlag = common::MatchResult_Victory, .level = 1, .scupNum = 21, .cupChange = 21};
  BinaryWriter writer;
  Encode(writer, summary);
  std::vector<uint8_t> body(writer.Bytes().begin(), writer.Bytes().end());
  // The last three bytes are missing, so decoding runs out of data before the record is complete.
  // Nothing of it may be kept: ownSummary has to stay empty, not half filled.
  peer->queued.push_back(Frame{Channel::Game, kHostMatchSummaryId, {body.begin(), body.end() - 3}});
  lobby->Pump(0);
  EXPECT_FALSE(lobby->Host().gui.IsShown("Menu/UI_Rank_up"));
  EXPECT_FALSE(lobby->Host().player.ownSummary.has_value());
  peer->queued.push_back(Frame{Channel::Game, kHostMatchSummaryId, body});
  lobby->Pump(0);
  EXPECT_TRUE(lobby->Host().gui.IsShown("Menu/UI_Rank_up"));
  ASSERT_TRUE(lobby->Host().player.ownSummary.has_value());
  EXPECT_EQ(lobby->Host().player.ownSummary->cupChange, 21);
  EXPECT_EQ(lobby->Host().player.rankList.size(), 1u);
  EXPECT_EQ(lobby->Host().gameMgr.remainSecs, 40u);
  // The shell names and decodes the host's message like any other.
  std::string msgs = lobby->Execute("msgs 1").text;
  // The arrow <- marks a received message. The room id is quoted even for a small value such as 9,
  // since its type is a 64-bit number.
  EXPECT_NE(msgs.find("<- game 10900 G2HMatchSummary {\"uiRoomId\":\"9\""), std::string::npos)
      << msgs;
  EXPECT_TRUE(lobby->Execute("expect received G2HMatchSummary {\"ownRank\":2}").ok);
}

TEST_F(OnlineLobby, ARecordedMatchReplaysWithoutAServer) {
  std::ostringstream file;
  Recorder recorder(file);
  lobby->SetRecorder(&recorder);
  std::string error;
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, L2CGuestLoginResult{.uiAccountId = 3});
  peer->Queue(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT,
              L2CAckEnterResult{.uiResult = common::EnterResult_Success});
  ASSERT_TRUE(lobby->Start(error)) << error;
  ASSERT_TRUE(lobby->Execute("match").ok);
  // The room notice and the summary are queued together, so a single Pump takes the client through
  // the whole match.
  peer->Queue(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM, L2CNotifyEnterRoom{.uiRoomId = 4});
  G2HMatchSummary summary{.uiRoomId = 4, .mode = "VersusMode"};
  summary.own = MatchSummary{.resultFlag = common::MatchResult_Defeat, .cupChange = -15};
  // Queue takes a MsgEnum, so the host's own id is cast; only its wire value matters.
  peer->Queue(static_cast<MsgEnum>(kHostMatchSummaryId), summary);
  lobby->Pump(0);
  ASSERT_TRUE(lobby->Host().gui.IsShown("Menu/UI_Rank_up"));
  recorder.End(lobby->Host().clock.NowMs(), lobby->Snapshot());

  // Replayed with no server: the match line does nothing, the recorded summary ends the match.
  std::istringstream in(file.str());
  Recording recording;
  ASSERT_TRUE(ReadRecording(in, recording, error)) << error;
  std::ostringstream shown;
  // Output and errors share one stream, so a single search for "error" covers both.
  Printer printer(shown, shown, false, false);
  ReplayResult result = Replay(recording, &printer);
  EXPECT_TRUE(result.same) << SnapshotDifference(result.recorded, result.replayed);
  EXPECT_NE(result.replayed.find("[Menu/UI_Rank_up]"), std::string::npos) << result.replayed;
  EXPECT_EQ(shown.str().find("error"), std::string::npos) << shown.str();
}

TEST_F(OfflineLobby, MatchNeedsAServer) {
  Outcome outcome = Run("match");
  EXPECT_FALSE(outcome.ok);
  // Compares the whole message, where the table of bad lines only looks for a part of it.
  EXPECT_EQ(outcome.error, "match needs a server, and offline");
}

// A client connects to a real port: --server refuses port 0, which a server takes as "any".
// The answers the result names list are definitions of the message table, each with its
// result field as a number, so a refusal line can never go missing by a misspelt name.
TEST(RefusalLines, EveryResultFieldIsAFieldOfItsAnswer) {
  for (const common::ResultField& result : common::ResultFields()) {
    const MessageTableRow* row = nullptr;
    for (const MessageTableRow& candidate : gMessageTable().Rows()) {
      if (candidate.entry->name == result.message) row = &candidate;
    }
    // Stops the test here, because the row is dereferenced next.
    ASSERT_NE(row, nullptr) << result.message;
    // No message has to arrive: a freshly made record already has its fields, so its JSON shows
    // whether the name exists and what type it has.
    RecordBox record(*row->entry);
    Json json = msg::RecordToJson(*row->entry, record.Get());
    ASSERT_TRUE(json.contains(result.field)) << result.message << "." << result.field;
    // A 64-bit field is written as a string and would fail here, as would a text field.
    EXPECT_TRUE(json[std::string(result.field)].is_number_integer()) << result.message;
  }
}

TEST(ServerAddress, ClientAddressesAndTheirError) {
  std::string host, error;
  uint16_t gamePort = 0, imPort = 0;
  ASSERT_TRUE(ParseServerAddress("10.0.0.2:7001,7002", host, gamePort, imPort, error)) << error;
  EXPECT_EQ(host, "10.0.0.2");
  EXPECT_EQ(gamePort, 7001);
  EXPECT_EQ(imPort, 7002);
  // Game port 0, IM port 0, and a missing IM port. The three share one message, which quotes the
  // input as it was given.
  for (std::string_view bad : {"127.0.0.1:0,7002", "127.0.0.1:7001,0", "127.0.0.1:7001"}) {
    // Cleared each time, so that an error left by the previous address cannot pass for this one.
    error.clear();
    EXPECT_FALSE(ParseServerAddress(bad, host, gamePort, imPort, error)) << bad;
    EXPECT_EQ(error, "--server takes HOST:GAMEPORT,IMPORT (127.0.0.1:7001,7002), not '" +
                         std::string(bad) + "'");
  }
}

}  // namespace
}  // namespace orbit::lobby
