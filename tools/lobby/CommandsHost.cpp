// `host`: the values the host gives the client logic, listed and set, so that a script can set
// up what a device's host would provide (the notice's texts, the settings, the match records).
#include <cmath>
#include <functional>

#include "Commands.hpp"
#include "orbit/text/NumberText.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit::lobby {

namespace {

// One value the host gives: its key, its current text, and how a text sets it (BadLine when the
// text does not fit).
struct HostValue {
  // Both views point at the string literals of the table below, so they stay valid for the whole
  // run; a key built at run time would have to be owned here.
  std::string_view key;
  std::string_view help;
  // The answer is for display and need not be a text that set takes back: match.ownSummary can
  // list as kept, which its set refuses.
  std::function<std::string(HeadlessHost&)> get;
  std::function<void(HeadlessHost&, const std::string&)> set;
};

// Only the two exact words pass. Without the check a typo such as "On" would fall through the
// comparison and be taken as off.
bool Flag(const std::string& text) {
  if (text != "on" && text != "off") throw BadLine("expected on or off, got '" + text + "'");
  return text == "on";
}

double Real(const std::string& text) {
  double value = 0;
  // The finite check covers an infinity or NaN that the parser might read, so neither reaches a
  // setting that is compared or calculated with later.
  if (!ParseNumber(text, value) || !std::isfinite(value)) {
    throw BadLine("expected a number, got '" + text + "'");
  }
  return value;
}

// Both bounds are inclusive, and they must fit the type the caller casts to, because callers
// narrow the result without another check: 0 to 1000 goes into an int32_t, 0 to 4294967295 into a
// uint32_t. So 1001 for match.livedNum is refused and 1000 is kept.
int64_t Whole(const std::string& text, int64_t low, int64_t high) {
  int64_t value = 0;
  if (!ParseNumber(text, value) || value < low || value > high) {
    throw BadLine("expected a whole number from " + FormatNumber(low) + " to " +
                  FormatNumber(high) + ", got '" + text + "'");
  }
  return value;
}

std::string Optional(const std::optional<std::string>& text) {
  return text ? Quoted(*text) : "none";
}

std::string OnOff(bool on) {
  return on ? "on" : "off";
}

// Listing and setting both walk this one table, so a new value needs one row here and nothing
// else. The functions capture nothing and are given the host on each call, so the table can be
// built once, on first use, and serve whichever host is passed.
const std::vector<HostValue>& HostValues() {
  using H = HeadlessHost;
  using S = const std::string&;
  // Rows are listed in this order. A key is matched exactly and the first match wins, so a second
  // row with the same key would be listed but never set.
  static const std::vector<HostValue> values{
      {"notice.title", "the notice screen's title (none: the host has none)",
       [](H& h) { return Optional(h.globals.titleText); },
       [](H& h, S v) {
         // The word none clears the title, so that exact word cannot be a title itself. Any other
         // text, an empty one included, counts as a title the host has.
         h.globals.titleText = v == "none" ? std::nullopt : std::optional<std::string>(v);
       }},
      {"notice.content", "the notice screen's text (none: the host has none)",
       [](H& h) { return Optional(h.globals.contentText); },
       [](H& h, S v) {
         h.globals.contentText = v == "none" ? std::nullopt : std::optional<std::string>(v);
       }},
      {"config.version", "the version name", [](H& h) { return h.clientConfig.versionName; },
       [](H& h, S v) { h.clientConfig.versionName = v; }},
      {"config.dragSpeed", "the drag speed setting",
       [](H& h) { return FormatNumber(h.clientConfig.screenDragSpeed); },
       [](H& h, S v) { h.clientConfig.screenDragSpeed = static_cast<float>(Real(v)); }},
      {"config.music", "on|off", [](H& h) { return OnOff(h.clientConfig.musicOn); },
       [](H& h, S v) { h.clientConfig.musicOn = Flag(v); }},
      {"config.sound", "on|off", [](H& h) { return OnOff(h.clientConfig.soundOn); },
       [](H& h, S v) { h.clientConfig.soundOn = Flag(v); }},
      {"config.attackLine", "on|off", [](H& h) { return OnOff(h.clientConfig.attackLineOn); },
       [](H& h, S v) { h.clientConfig.attackLineOn = Flag(v); }},
      {"config.shareEndpoint", "where the share links point",
       [](H& h) { return h.clientConfig.shareEndpoint; },
       [](H& h, S v) { h.clientConfig.shareEndpoint = v; }},
      {"game.mode", "the match's mode (VersusMode, ClassicMode)",
       [](H& h) { return h.gameMgr.mode; }, [](H& h, S v) { h.gameMgr.mode = v; }},
      {"game.remainSecs", "the match's remaining time (negative allowed)",
       [](H& h) { return FormatNumber(h.gameMgr.remainSecs); },
       [](H& h, S v) { h.gameMgr.remainSecs = Real(v); }},
      {"match.livedNum", "live teammates",
       [](H& h) { return FormatNumber(h.entityManager.livedNum); },
       [](H& h, S v) { h.entityManager.livedNum = static_cast<int32_t>(Whole(v, 0, 1000)); }},
      {"match.ownRank", "the own placement", [](H& h) { return FormatNumber(h.player.ownRank); },
       [](H& h, S v) { h.player.ownRank = static_cast<int32_t>(Whole(v, 0, 1000)); }},
      {"match.ownSummary", "none: the match records hold no own summary",
       [](H& h) { return std::string(h.player.ownSummary ? "kept" : "none"); },
       [](H& h, S v) {
         // A script can drop the summary here but not make one, so any word but none is refused
         // before the reset.
         if (v != "none") throw BadLine("expected none, got '" + v + "'");
         h.player.ownSummary.reset();
       }},
      {"login.time", "the login answer's time", [](H& h) { return FormatNumber(h.loginData.time); },
       [](H& h, S v) { h.loginData.time = static_cast<uint32_t>(Whole(v, 0, 4294967295)); }},
      {"login.sign", "the login answer's signature", [](H& h) { return Quoted(h.loginData.sign); },
       [](H& h, S v) { h.loginData.sign = v; }},
  };
  return values;
}

// The host entry points on controllers a device's host calls by name.
struct EntryPoint {
  std::string_view name;
  std::string_view arguments;
  // The function reads its own arguments and calls End itself, because the command hands over args
  // with only the name taken off.
  std::function<void(Runtime&, Arguments&)> call;
};

const std::vector<EntryPoint>& EntryPoints() {
  static const std::vector<EntryPoint> points{
      {"gUISkinLock.CreateUI", "LEVEL",
       [](Runtime& r, Arguments& args) {
         // The arguments are finished with End and the level is checked against its range before
         // CreateUI runs, so a bad line leaves the client untouched.
         std::string level = args.Word();
         args.End();
         r.gUISkinLock.CreateUI(args.Number(level, 0, 100000, "a level"));
       }},
      {"gUIExpressionList.SetUIActive", "",
       [](Runtime& r, Arguments& args) {
         args.End();
         r.gUIExpressionList.SetUIActive();
       }},
  };
  return points;
}

}  // namespace

// The fixed entry points are tried first, by their whole name. Only then is the name split at its
// last dot, so "A.B.OnTap" means the handler OnTap on the screen "A.B".
Outcome commands::Call(Lobby& lobby, Arguments& args) {
  std::string name = args.Word();
  for (const EntryPoint& point : EntryPoints()) {
    if (point.name != name) continue;
    point.call(lobby.Client(), args);
    return Drawn();
  }
  // SCREEN.HANDLER [TEXT]: a handler the screen's controller takes from its host.
  size_t dot = name.rfind('.');
  // A name without a dot gives no screen, just like a screen that Find does not know, and both end
  // in the error that names the entry points. Past that error dot is known to be a real position,
  // which the later substr calls rely on.
  UIBase* screen = dot == std::string::npos ? nullptr : lobby.Client().ui.Find(name.substr(0, dot));
  if (screen == nullptr) {
    std::string known;
    for (const EntryPoint& point : EntryPoints()) known += " " + std::string(point.name);
    throw BadLine("no entry point '" + name + "': one of" + known +
                  ", or SCREEN.HANDLER of a screen's controller");
  }
  std::optional<std::string> text = args.OptionalRest();
  gui::WidgetValue value;
  // The value is set from a view of text, so text has to live until OnHostCall has returned. With
  // no text given the value stays as it was constructed.
  if (text) value = std::string_view(*text);
  if (!screen->OnHostCall(name.substr(dot + 1), value)) {
    throw BadLine(name.substr(0, dot) + " has no host handler '" + name.substr(dot + 1) + "'");
  }
  return Drawn();
}

Outcome commands::HostSet(Lobby& lobby, Arguments& args) {
  std::optional<std::string> verb = args.Optional();
  if (!verb) {
    std::string text;
    for (const HostValue& value : HostValues()) {
      std::string key(value.key);
      // Keys are padded to 22 characters so that the values line up, and max keeps a longer key
      // from being cut. "config.shareEndpoint" has 20 characters and gets two spaces.
      key.resize(std::max<size_t>(key.size(), 22), ' ');
      text += "  " + key + " " + value.get(lobby.Host()) + "  (" + std::string(value.help) + ")\n";
    }
    return Print(std::move(text));
  }
  if (*verb != "set") args.Bad("expected set or nothing, got '" + *verb + "'");
  std::string key = args.Word();
  std::string text = args.Rest();
  for (const HostValue& value : HostValues()) {
    if (value.key != key) continue;
    // Each setter parses its text before it assigns, so one that throws BadLine leaves the old
    // value in place.
    value.set(lobby.Host(), text);
    return Drawn();
  }
  throw BadLine("no host value '" + key + "' (host lists them)");
}

}  // namespace orbit::lobby
