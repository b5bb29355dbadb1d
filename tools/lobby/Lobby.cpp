#include "Lobby.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>

#include "BadInput.hpp"
#include "CommandLine.hpp"
#include "Recording.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/host/SteadyTime.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/gui/TreeRenderer.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/Definitions.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit::lobby {

namespace {

constexpr std::string_view kLanguages[] = {"ChineseSimplified", "ChineseTraditional", "English",
                                           "Chinese"};
constexpr int kDefaultWaitMs = 5000;
constexpr int kLongestWaitMs = 600000;
constexpr int64_t kLongestTickMs = 3600000;

using host::SteadyMs;

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

Outcome Fail(std::string error) {
  Outcome outcome;
  outcome.ok = false;
  outcome.error = std::move(error);
  return outcome;
}

Outcome Unmet(std::string error) {
  Outcome outcome = Fail(std::move(error));
  outcome.expectation = true;
  return outcome;
}

// An action done: the screens are drawn after it.
Outcome Drawn() {
  Outcome outcome;
  outcome.draw = true;
  return outcome;
}

Outcome Print(std::string text) {
  Outcome outcome;
  outcome.text = std::move(text);
  return outcome;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "#FFFFFF" for the colour a script names: white, red or #RRGGBB.
std::string ColorArgument(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  if (upper == "WHITE") return "#FFFFFF";
  if (upper == "RED") return "#FF0000";
  return upper;
}

// Every object below root with its "|" path, depth first; hidden ones and what is below them
// are skipped unless withHidden.
void WalkWidgets(gui::GameObject root, bool withHidden,
                 const std::function<void(const std::string&, gui::GameObject)>& visit,
                 const std::string& path = {}) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    gui::GameObject child = root.Child(i);
    if (!withHidden && !child.ActiveSelf()) continue;
    std::string name = InputSimulator::PathName(child);  // "Item[2]" among rows of one name
    std::string childPath = path.empty() ? name : path + "|" + name;
    visit(childPath, child);
    WalkWidgets(child, withHidden, visit, childPath);
  }
}

std::string NoticeText(const Notice& notice) {
  return Quoted(notice.text) + " " + notice.color;
}

}  // namespace

// Every shell command: its name, whether it acts on the client (recorded, followed by a host
// frame and a redraw), its usage and one line of help.
class Lobby::Commands {
 public:
  using Handler = Outcome (*)(Lobby&, CommandLine&);
  struct Command {
    std::string_view name;
    bool action;
    std::string_view usage;
    std::string_view help;
    Handler run;
  };

  static const std::vector<Command>& All();
  static const Command* Find(std::string_view name) {
    for (const Command& command : All()) {
      if (command.name == name) return &command;
    }
    return nullptr;
  }

  static Outcome Help(Lobby&, CommandLine&);
  static Outcome Open(Lobby&, CommandLine&);
  static Outcome Close(Lobby&, CommandLine&);
  static Outcome Click(Lobby&, CommandLine&);
  static Outcome Toggle(Lobby&, CommandLine&);
  static Outcome Slide(Lobby&, CommandLine&);
  static Outcome Type(Lobby&, CommandLine&);
  static Outcome Confirm(Lobby&, CommandLine&);
  static Outcome Cancel(Lobby&, CommandLine&);
  static Outcome Tick(Lobby&, CommandLine&);
  static Outcome Screens(Lobby&, CommandLine&);
  static Outcome Tree(Lobby&, CommandLine&);
  static Outcome State(Lobby&, CommandLine&);
  static Outcome LogLines(Lobby&, CommandLine&);
  static Outcome Journal(Lobby&, CommandLine&);
  static Outcome Msgs(Lobby&, CommandLine&);
  static Outcome Inject(Lobby&, CommandLine&);
  static Outcome Match(Lobby&, CommandLine&);
  static Outcome LogIn(Lobby&, CommandLine&);
  static Outcome SendToServer(Lobby&, CommandLine&);
  static Outcome GrantToGuest(Lobby&, CommandLine&);
  static Outcome Lang(Lobby&, CommandLine&);
  static Outcome Expect(Lobby&, CommandLine&);
  static Outcome Wait(Lobby&, CommandLine&);
  static Outcome Quit(Lobby&, CommandLine&);
  static std::string StateText(Lobby& lobby);

 private:
  static std::string Usage(std::string_view name) {
    const Command* command = Find(name);
    return "usage: " + std::string(command->usage);
  }
  static std::string Word(CommandLine& words, std::string_view command) {
    std::optional<std::string> word = words.Next();
    if (!word) throw msg::BadInput(words.Bad() ? "a quote is not closed" : Usage(command));
    return *word;
  }
  static void End(CommandLine& words, std::string_view command) {
    if (!words.AtEnd()) throw msg::BadInput("too many arguments; " + Usage(command));
  }
  static size_t Count(CommandLine& words, std::string_view command, size_t fallback);
  static std::string Tail(const std::vector<std::string>& lines, size_t count);
  static Outcome ExpectTraffic(Lobby& lobby, CommandLine& words, Direction direction);
  static Frame MessageFrame(CommandLine& words, std::string_view command);
};

const std::vector<Lobby::Commands::Command>& Lobby::Commands::All() {
  static const std::vector<Command> commands{
      {"help", false, "help", "this list", &Help},
      {"open", true, "open SCREEN [top]", "open a screen by its id (top: on the top layer)", &Open},
      {"close", true, "close [SCREEN]", "close a screen (the top one by default)", &Close},
      {"click", true, "click PATH", "press a button or a toggle", &Click},
      {"toggle", true, "toggle PATH [on|off]", "flip a toggle, or set it on or off", &Toggle},
      {"slide", true, "slide PATH VALUE", "move a slider to a value", &Slide},
      {"type", true, "type PATH TEXT", "type a text into an input field", &Type},
      {"confirm", true, "confirm", "confirm the dialog", &Confirm},
      {"cancel", true, "cancel", "cancel the dialog", &Cancel},
      {"tick", true, "tick MS", "move the clock on and run a host frame (timers, sprites)", &Tick},
      {"screens", false, "screens", "the open screens and every screen id", &Screens},
      {"tree", false, "tree [SCREEN]", "every widget path of a screen, hidden ones marked", &Tree},
      {"state", false, "state", "the player, the items and the relations", &State},
      {"log", false, "log [N]", "the last N lines of the client's log (20)", &LogLines},
      {"journal", false, "journal [N]", "the last N host calls (20)", &Journal},
      {"msgs", false, "msgs [N]", "the last N messages in and out, decoded (20)", &Msgs},
      {"inject", true, "inject MESSAGE [JSON]", "deliver a message as if a server sent it",
       &Inject},
      {"send", true, "send MESSAGE [JSON]", "send a message to the server as the host",
       &SendToServer},
      {"grant", true, "grant FIELD=VALUE...",
       "the embedded server sets the guest's level, gold, "
       "diamond, cups or gives an item",
       &GrantToGuest},
      {"match", true, "match", "queue for the server's simulated match", &Match},
      {"login", true, "login", "log in again after a kick or a refused login", &LogIn},
      {"lang", true, "lang [LANGUAGE]", "show the language, or switch and restart", &Lang},
      {"expect", false, "expect WHAT ...", "check what is shown or sent (docs/lobby.md)", &Expect},
      {"wait", false, "wait MESSAGE [MS]", "wait for an inbound message (5000 ms)", &Wait},
      {"quit", false, "quit", "end the client (GameEnd) and leave", &Quit},
  };
  return commands;
}

size_t Lobby::Commands::Count(CommandLine& words, std::string_view command, size_t fallback) {
  std::optional<std::string> word = words.Next();
  End(words, command);
  if (!word) return fallback;
  size_t count = 0;
  if (!ParseNumber(*word, count) || count == 0) {
    throw msg::BadInput("expected a count, got '" + *word + "'; " + Usage(command));
  }
  return count;
}

std::string Lobby::Commands::Tail(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
    text += lines[i] + "\n";
  }
  return text.empty() ? "(none)\n" : text;
}

Outcome Lobby::Commands::Help(Lobby&, CommandLine& words) {
  End(words, "help");
  std::string text = "commands (PATH is SCREEN:WIDGET|PATH, or WIDGET|PATH on an open screen):\n";
  for (const Command& command : All()) {
    std::string usage(command.usage);
    usage.resize(std::max<size_t>(usage.size(), 24), ' ');
    text += "  " + usage + "  " + std::string(command.help) + "\n";
  }
  text +=
      "expect: text PATH TEXT | visible PATH | hidden PATH | screen SCREEN | closed SCREEN |\n"
      "        notice TEXT [white|red|#RRGGBB] | dialog TEXT | sent MESSAGE [JSON] |\n"
      "        received MESSAGE [JSON] | state TEXT | error TEXT\n";
  return Print(std::move(text));
}

Outcome Lobby::Commands::Open(Lobby& lobby, CommandLine& words) {
  std::string id = Word(words, "open");
  std::optional<std::string> layer = words.Next();
  End(words, "open");
  if (layer && *layer != "top") throw msg::BadInput("expected 'top' or nothing; " + Usage("open"));
  std::vector<std::string> known = lobby.ScreenIds();
  if (std::find(known.begin(), known.end(), id) == known.end()) {
    return Fail("unknown screen '" + id + "' (screens lists them)");
  }
  size_t logFrom = lobby.Host().log.Lines().size();
  if (layer) {
    lobby.Client().ui.OpenTopUI(id);
  } else {
    lobby.Client().ui.Open(id);
  }
  if (!lobby.Host().gui.IsShown(id)) {
    const auto& lines = lobby.Host().log.Lines();
    return Fail("screen " + id + " did not open" +
                (lines.size() > logFrom ? ": " + lines.back() : std::string()));
  }
  return Drawn();
}

Outcome Lobby::Commands::Close(Lobby& lobby, CommandLine& words) {
  std::optional<std::string> id = words.Next();
  End(words, "close");
  std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
  if (!id) {
    if (shown.empty()) return Fail("no screen is open");
    id = shown.back();
  }
  if (std::find(shown.begin(), shown.end(), *id) == shown.end()) {
    return Fail("screen '" + *id + "' is not open");
  }
  lobby.Client().ui.Close(*id);
  return Drawn();
}

Outcome Lobby::Commands::Click(Lobby& lobby, CommandLine& words) {
  std::string arg = Word(words, "click");
  End(words, "click");
  std::string error;
  std::optional<Target> target = lobby.Resolve(arg, error);
  if (!target) return Fail(error);
  uint64_t from = lobby.Host().journal.NextSeq();
  if (!lobby.Host().input.Click(target->screen, target->path)) {
    return Fail(lobby.LastInputRefusal(from));
  }
  return Drawn();
}

Outcome Lobby::Commands::Toggle(Lobby& lobby, CommandLine& words) {
  std::string arg = Word(words, "toggle");
  std::optional<std::string> state = words.Next();
  End(words, "toggle");
  if (state && *state != "on" && *state != "off") {
    throw msg::BadInput("expected on or off, got '" + *state + "'; " + Usage("toggle"));
  }
  std::string error;
  std::optional<Target> target = lobby.Resolve(arg, error);
  if (!target) return Fail(error);
  uint64_t from = lobby.Host().journal.NextSeq();
  bool done = false;
  if (state) {
    done = lobby.Host().input.SetToggle(target->screen, target->path, *state == "on");
  } else if (!lobby.Host()
                  .input.Find(target->screen, target->path)
                  .Has(gui::ComponentKind::Toggle)) {
    return Fail(arg + " has no toggle");
  } else {
    done = lobby.Host().input.Click(target->screen, target->path);
  }
  if (!done) return Fail(lobby.LastInputRefusal(from));
  return Drawn();
}

Outcome Lobby::Commands::Slide(Lobby& lobby, CommandLine& words) {
  std::string arg = Word(words, "slide");
  std::string valueText = Word(words, "slide");
  End(words, "slide");
  float value = 0;
  if (!ParseNumber(valueText, value)) {
    throw msg::BadInput("expected a number, got '" + valueText + "'; " + Usage("slide"));
  }
  std::string error;
  std::optional<Target> target = lobby.Resolve(arg, error);
  if (!target) return Fail(error);
  uint64_t from = lobby.Host().journal.NextSeq();
  if (!lobby.Host().input.SetSlider(target->screen, target->path, value)) {
    return Fail(lobby.LastInputRefusal(from));
  }
  return Drawn();
}

Outcome Lobby::Commands::Type(Lobby& lobby, CommandLine& words) {
  std::string arg = Word(words, "type");
  std::optional<std::string> text = words.Rest();
  if (!text) throw msg::BadInput(words.Bad() ? "a quote is not closed" : Usage("type"));
  std::string error;
  std::optional<Target> target = lobby.Resolve(arg, error);
  if (!target) return Fail(error);
  uint64_t from = lobby.Host().journal.NextSeq();
  if (!lobby.Host().input.Type(target->screen, target->path, *text)) {
    return Fail(lobby.LastInputRefusal(from));
  }
  return Drawn();
}

Outcome Lobby::Commands::Confirm(Lobby& lobby, CommandLine& words) {
  End(words, "confirm");
  return lobby.Host().input.ConfirmDialog() ? Drawn() : Fail("no dialog is open");
}

Outcome Lobby::Commands::Cancel(Lobby& lobby, CommandLine& words) {
  End(words, "cancel");
  return lobby.Host().input.CancelDialog() ? Drawn() : Fail("no dialog is open");
}

Outcome Lobby::Commands::Tick(Lobby& lobby, CommandLine& words) {
  std::string text = Word(words, "tick");
  End(words, "tick");
  int64_t ms = 0;
  if (!ParseNumber(text, ms) || ms < 0 || ms > kLongestTickMs) {
    throw msg::BadInput("expected milliseconds from 0 to " + std::to_string(kLongestTickMs) +
                        ", got '" + text + "'");
  }
  lobby.session_.Advance(ms);
  return Drawn();
}

Outcome Lobby::Commands::Screens(Lobby& lobby, CommandLine& words) {
  End(words, "screens");
  std::string text = "open (bottom to top):";
  std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
  for (const std::string& id : shown) text += " " + id;
  if (shown.empty()) text += " none";
  text += "\nscreen ids:";
  for (const std::string& id : lobby.ScreenIds()) text += " " + id;
  return Print(text + "\n");
}

Outcome Lobby::Commands::Tree(Lobby& lobby, CommandLine& words) {
  std::optional<std::string> id = words.Next();
  End(words, "tree");
  if (!id) {
    std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
    if (shown.empty()) return Fail("no screen is open: tree SCREEN names one");
    id = shown.back();
  }
  gui::GameObject root = lobby.Host().gui.ScreenRoot(*id);
  if (root.IsNil()) return Fail("screen '" + *id + "' has no tree: open it first");
  std::string text = *id + ":" + (root.ActiveSelf() ? "" : " (hidden)") + "\n";
  WalkWidgets(root, true, [&](const std::string& path, gui::GameObject child) {
    text += *id + ":" + path;
    for (int k = 0; k <= static_cast<int>(gui::ComponentKind::BarcodeCam); ++k) {
      auto kind = static_cast<gui::ComponentKind>(k);
      if (child.Has(kind)) text += " " + std::string(gui::ComponentKindName(kind));
    }
    if (!child.ActiveSelf()) text += " (hidden)";
    text += "\n";
  });
  return Print(std::move(text));
}

std::string Lobby::Commands::StateText(Lobby& lobby) {
  const PlayerManager& p = lobby.Client().playerManager;
  std::string text =
      "player: id " + std::to_string(p.GetPlayerID()) + ", account " +
      std::to_string(p.GetAccountID()) + ", name " + Quoted(p.GetName()) + ", level " +
      std::to_string(p.GetLv()) + ", exp " + std::to_string(p.GetExp()) + "/" +
      std::to_string(p.GetMaxExp()) + ", trophies " + std::to_string(p.GetCupNum()) + " (tier " +
      std::to_string(p.GetsegMent()) + "), gold " + std::to_string(p.GetGold()) + ", diamonds " +
      std::to_string(p.GetDiamond()) + ", skin " + std::to_string(p.GetSkinID()) + ", weapon " +
      std::to_string(p.GetWeaponID()) + ", head " + std::to_string(p.GetHeadID()) + "\n";
  const auto& items = lobby.Client().itemManager.AllItems();
  text += "items: " + std::to_string(items.size()) + "\n";
  for (const ItemData* item : items) {
    text += "  item " + std::to_string(item->itemID) + ": count " +
            std::to_string(item->itemCount) + ", grid " + std::to_string(item->itemGrid) +
            ", level " + std::to_string(item->itemLv) + ", " +
            std::string(common::eItemStateStr(item->itemStateType)) + "\n";
  }
  const PlayerRelationMgr& relations = lobby.Client().playerRelationMgr;
  if (!relations.HasSelfRelationInfo()) {
    text += "relations: not entered\n";
    return text;
  }
  const LBasePersion& self = relations.GetSelfRelationInfo();
  text += "relations: follows " + std::to_string(self.concerneds) + ", fans " +
          std::to_string(self.fans) + ", black list " + std::to_string(self.blacks) +
          ", visitors " + std::to_string(self.visitors) + "\n";
  auto list = [&](std::string_view label, std::span<const RelationEntry> entries) {
    for (const RelationEntry& e : entries) {
      text += "  " + std::string(label) + " " + std::to_string(e.ubase.playerId) + " " +
              Quoted(e.ubase.name) + ", relation " + std::to_string(e.relation.persionType) + "\n";
    }
  };
  list("follow", relations.GetFollowList());
  list("fan", relations.GetFansList());
  return text;
}

Outcome Lobby::Commands::State(Lobby& lobby, CommandLine& words) {
  End(words, "state");
  return Print(StateText(lobby));
}

Outcome Lobby::Commands::LogLines(Lobby& lobby, CommandLine& words) {
  return Print(Tail(lobby.Host().log.Lines(), Count(words, "log", 20)));
}

Outcome Lobby::Commands::Journal(Lobby& lobby, CommandLine& words) {
  return Print(Tail(lobby.Host().journal.Lines(), Count(words, "journal", 20)));
}

Outcome Lobby::Commands::Msgs(Lobby& lobby, CommandLine& words) {
  size_t count = Count(words, "msgs", 20);
  std::vector<std::string> lines;
  const host::TrafficHistory& traffic = lobby.session_.Traffic();
  for (size_t i = traffic.Size() > count ? traffic.Size() - count : 0; i < traffic.Size(); ++i) {
    lines.push_back(DescribeEntry(traffic[i]));
  }
  return Print(Tail(lines, count));
}

// The message a command names, with the JSON fields after it merged over its defaults.
Frame Lobby::Commands::MessageFrame(CommandLine& words, std::string_view command) {
  std::string name = Word(words, command);
  std::optional<std::string> json = words.Rest();
  if (words.Bad()) throw msg::BadInput("a quote is not closed");
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw msg::BadInput(error + " (orbit-msg list shows them all)");
  RecordBox record(*row->entry);
  if (json) msg::JsonToRecord(ParseJsonArgument(*json), *row->entry, record.Get());
  BinaryWriter writer;
  row->entry->encode(writer, record.Get());
  if (writer.Failed())
    throw msg::BadInput("a text or list is longer than 65535 and cannot be written");
  return Frame{row->channel, ToWire(row->id), {writer.Bytes().begin(), writer.Bytes().end()}};
}

Outcome Lobby::Commands::Inject(Lobby& lobby, CommandLine& words) {
  Frame frame = MessageFrame(words, "inject");
  lobby.session_.Inject(frame.channel, frame.id, frame.body);
  return Drawn();
}

Outcome Lobby::Commands::SendToServer(Lobby& lobby, CommandLine& words) {
  Frame frame = MessageFrame(words, "send");
  // A replay's server answers are in the recording; what it sends goes nowhere.
  if (!lobby.session_.Replaying() && !lobby.Connected()) {
    return Fail("send needs a server, and " + lobby.session_.Link().Describe());
  }
  std::string error;
  if (!lobby.session_.SendAsHost(frame.channel, frame.id, frame.body, error)) return Fail(error);
  return Drawn();
}

Outcome Lobby::Commands::GrantToGuest(Lobby& lobby, CommandLine& words) {
  Grant grant;
  if (words.AtEnd()) throw msg::BadInput(Usage("grant"));
  while (std::optional<std::string> word = words.Next()) {
    size_t equals = word->find('=');
    std::string field = word->substr(0, equals);
    int64_t value = 0;
    if (equals == std::string::npos ||
        !ParseNumber(std::string_view(*word).substr(equals + 1), value) || value < 0) {
      throw msg::BadInput("expected FIELD=NUMBER, got '" + *word + "'; " + Usage("grant"));
    }
    std::optional<int64_t>* slot = field == "level"     ? &grant.level
                                   : field == "gold"    ? &grant.gold
                                   : field == "diamond" ? &grant.diamond
                                   : field == "cups"    ? &grant.cups
                                   : field == "item"    ? &grant.itemId
                                                        : nullptr;
    if (slot == nullptr) {
      throw msg::BadInput("unknown field '" + field + "': level, gold, diamond, cups or item");
    }
    *slot = value;
  }
  std::string error;
  if (!lobby.session_.ApplyGrant(grant, error)) return Fail(error);
  return Drawn();
}

Outcome Lobby::Commands::Match(Lobby& lobby, CommandLine& words) {
  End(words, "match");
  std::string error;
  if (!lobby.session_.QueueMatch(error)) return Fail(error);
  return Drawn();
}

Outcome Lobby::Commands::LogIn(Lobby& lobby, CommandLine& words) {
  End(words, "login");
  std::string error;
  if (!lobby.session_.LogIn(error)) return Fail(error);
  return Drawn();
}

Outcome Lobby::Commands::Lang(Lobby& lobby, CommandLine& words) {
  std::optional<std::string> tag = words.Next();
  End(words, "lang");
  if (!tag) {
    std::string text = "language: " + std::string(lobby.Language()) + " (one of";
    for (std::string_view l : kLanguages) text += " " + std::string(l);
    return Print(text + ")\n");
  }
  if (std::find(std::begin(kLanguages), std::end(kLanguages), *tag) == std::end(kLanguages)) {
    std::string text = "unknown language '" + *tag + "': one of";
    for (std::string_view l : kLanguages) text += " " + std::string(l);
    return Fail(text);
  }
  // As the language screen does: set it, then quit; the host starts the client again.
  lobby.Host().language.SetLanguage(*tag);
  lobby.Host().language.GameQuit();
  return Drawn();
}

Outcome Lobby::Commands::ExpectTraffic(Lobby& lobby, CommandLine& words, Direction direction) {
  std::string_view what = direction == Direction::Out ? "sent" : "received";
  std::string name = Word(words, what);
  std::optional<std::string> jsonText = words.Rest();
  if (words.Bad()) throw msg::BadInput("a quote is not closed");
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw msg::BadInput(error);
  Json expected = jsonText ? ParseJsonArgument(*jsonText) : Json::object();
  std::string seen;
  const host::TrafficHistory& traffic = lobby.session_.Traffic();
  for (size_t i = traffic.IndexOf(lobby.mark_.traffic); i < traffic.Size(); ++i) {
    const TrafficEntry& entry = traffic[i];
    if (entry.direction != direction) continue;
    if (entry.id == ToWire(row->id)) {
      std::optional<Json> actual = DecodeBody(*row->entry, entry.body);
      if (actual && JsonContains(*actual, expected)) return Outcome{};
    }
    seen += "\n  " + DescribeEntry(entry);
  }
  return Unmet("expected " + std::string(row->name) + " " + std::string(what) + " " +
               expected.dump() + " since the last action; " +
               (seen.empty() ? "there was none" : "there were:" + seen));
}

Outcome Lobby::Commands::Expect(Lobby& lobby, CommandLine& words) {
  std::string what = Word(words, "expect");
  auto widget = [&](std::string_view kind) {
    std::string arg = Word(words, kind);
    std::string error;
    std::optional<Target> target = lobby.Resolve(arg, error);
    if (!target) throw msg::BadInput(error);
    return *target;
  };
  auto label = [](const Target& t) { return t.screen + ":" + t.path; };
  if (what == "text") {
    Target target = widget("expect text PATH TEXT");
    std::optional<std::string> text = words.Rest();
    if (!text)
      throw msg::BadInput(words.Bad() ? "a quote is not closed" : "usage: expect text PATH TEXT");
    gui::GameObject object = lobby.Host().input.Find(target.screen, target.path);
    std::string_view actual;
    if (object.Has(gui::ComponentKind::Text)) {
      actual = object.Get<gui::Text>().GetText();
    } else if (object.Has(gui::ComponentKind::InputField)) {
      actual = object.Get<gui::InputField>().GetText();
    } else {
      return Unmet("expected text " + Quoted(*text) + " at " + label(target) +
                   ", which has no text");
    }
    if (actual == *text) return Outcome{};
    return Unmet("expected text " + Quoted(*text) + " at " + label(target) + ", found " +
                 Quoted(actual));
  }
  if (what == "visible" || what == "hidden") {
    Target target = widget("expect " + what + " PATH");
    End(words, "expect");
    gui::GameObject object = lobby.Host().input.Find(target.screen, target.path);
    bool visible = object.ActiveInHierarchy() && lobby.Host().gui.IsShown(target.screen);
    if (visible == (what == "visible")) return Outcome{};
    return Unmet("expected " + label(target) + " " + what + ", it is " +
                 (visible ? "visible" : "hidden"));
  }
  if (what == "screen" || what == "closed") {
    std::string id = Word(words, "expect " + what + " SCREEN");
    End(words, "expect");
    bool shown = lobby.Host().gui.IsShown(id);
    if (shown == (what == "screen")) return Outcome{};
    std::string open;
    for (const std::string& s : lobby.Host().gui.ShownScreens()) open += " " + s;
    return Unmet("expected screen " + id + (what == "screen" ? " open" : " closed") +
                 "; open:" + (open.empty() ? " none" : open));
  }
  if (what == "notice") {
    std::string text = Word(words, "expect notice TEXT [COLOR]");
    std::optional<std::string> color = words.Next();
    End(words, "expect");
    lobby.CollectNotices();
    std::string seen;
    for (size_t i = lobby.mark_.notices; i < lobby.notices_.size(); ++i) {
      const Notice& notice = lobby.notices_[i];
      if (notice.text == text && (!color || notice.color == ColorArgument(*color)))
        return Outcome{};
      seen += (seen.empty() ? " " : ", ") + NoticeText(notice);
    }
    return Unmet("expected notice " + Quoted(text) + (color ? " " + ColorArgument(*color) : "") +
                 " since the last action; " + (seen.empty() ? "there was none" : "shown:" + seen));
  }
  if (what == "dialog") {
    std::optional<std::string> text = words.Rest();
    if (!text) throw msg::BadInput("usage: expect dialog TEXT");
    const HeadlessGuiManager::Dialog* dialog = lobby.Host().gui.CurrentDialog();
    if (dialog != nullptr && dialog->content == *text) return Outcome{};
    return Unmet("expected dialog " + Quoted(*text) + ", " +
                 (dialog == nullptr ? "none is open" : "found " + Quoted(dialog->content)));
  }
  if (what == "state") {
    std::optional<std::string> text = words.Rest();
    if (!text) throw msg::BadInput("usage: expect state TEXT");
    std::string state = StateText(lobby);
    if (state.find(*text) != std::string::npos) return Outcome{};
    std::replace(state.begin(), state.end(), '\n', ' ');
    return Unmet("expected the state to show " + Quoted(*text) + "; it shows: " + state);
  }
  if (what == "sent") return ExpectTraffic(lobby, words, Direction::Out);
  if (what == "received") return ExpectTraffic(lobby, words, Direction::In);
  if (what == "error") {
    std::optional<std::string> text = words.Rest();
    if (!text) throw msg::BadInput("usage: expect error TEXT");
    if (!lobby.lastError_.empty() && lobby.lastError_.find(*text) != std::string::npos) {
      return Outcome{};
    }
    return Unmet(
        "expected the line before to fail with " + Quoted(*text) + ", " +
        (lobby.lastError_.empty() ? "it did not fail" : "it said " + Quoted(lobby.lastError_)));
  }
  throw msg::BadInput("unknown expectation '" + what + "' (help lists them)");
}

Outcome Lobby::Commands::Wait(Lobby& lobby, CommandLine& words) {
  std::string name = Word(words, "wait");
  std::optional<std::string> msText = words.Next();
  End(words, "wait");
  int ms = kDefaultWaitMs;
  if (msText && (!ParseNumber(*msText, ms) || ms < 0 || ms > kLongestWaitMs)) {
    throw msg::BadInput("expected milliseconds from 0 to " + std::to_string(kLongestWaitMs) +
                        ", got '" + *msText + "'");
  }
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw msg::BadInput(error);
  auto arrived = [&] {
    const host::TrafficHistory& traffic = lobby.session_.Traffic();
    for (size_t i = traffic.IndexOf(lobby.mark_.traffic); i < traffic.Size(); ++i) {
      const TrafficEntry& entry = traffic[i];
      if (entry.direction == Direction::In && entry.id == ToWire(row->id)) return true;
    }
    return false;
  };
  Outcome outcome;
  outcome.draw = true;
  int64_t deadline = SteadyMs() + ms;
  while (!arrived()) {
    int64_t left = deadline - SteadyMs();
    if (!lobby.Connected() || lobby.session_.Replaying() || left <= 0) {
      outcome.ok = false;
      outcome.expectation = true;
      outcome.error = "waited for " + std::string(row->name) + " " +
                      (lobby.Connected() ? "for " + std::to_string(ms) + " ms"
                                         : "with no server: " + lobby.session_.Link().Describe()) +
                      "; it did not arrive";
      return outcome;
    }
    lobby.Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return outcome;
}

Outcome Lobby::Commands::Quit(Lobby&, CommandLine& words) {
  End(words, "quit");
  Outcome outcome;
  outcome.quit = true;
  return outcome;
}

Lobby::Lobby(LobbyOptions options, std::unique_ptr<Link> link)
    : session_(std::move(options), std::move(link)) {
  session_.SetObserver(&recording_);
}

Lobby::~Lobby() = default;

void Lobby::Recording::OnInbound(int64_t timeMs, Channel channel, uint16_t id,
                                 std::span<const uint8_t> body) {
  if (lobby_.recorder_ != nullptr) lobby_.recorder_->Inbound(timeMs, channel, id, body);
}

void Lobby::Recording::OnHostFrame(int64_t timeMs) {
  if (lobby_.recorder_ != nullptr) lobby_.recorder_->HostFrame(timeMs);
}

bool Lobby::Start(std::string& error) {
  session_.UpdateClock();
  if (recorder_ != nullptr) {
    recorder_->Header(session_.Language(), session_.Link().Online(), session_.NowMs());
  }
  return session_.Start(error);
}

Outcome Lobby::Execute(std::string_view line) {
  CommandLine words(line);
  std::optional<std::string> name = words.Next();
  if (!name || (*name)[0] == '#') return Outcome{};
  const Commands::Command* command = Commands::Find(*name);
  if (command == nullptr) {
    lastError_ = "unknown command '" + *name + "' (help lists the commands)";
    return Fail(lastError_);
  }
  if (command->action) {
    session_.UpdateClock();
    CollectNotices();
    mark_ = Mark{session_.Traffic().NextSeq(), notices_.size()};
    if (recorder_ != nullptr && !session_.Replaying()) recorder_->Command(session_.NowMs(), line);
  }
  Outcome outcome;
  try {
    outcome = command->run(*this, words);
  } catch (const msg::BadInput& e) {
    outcome = Fail(e.what());
  } catch (const std::exception& e) {
    outcome = Fail(std::string(*name) + " failed: " + e.what());
  }
  if (command->action) session_.Settle();
  if (outcome.quit) session_.Shutdown();
  // `expect error` looks at the line before it, so it leaves that line's error in place.
  CommandLine again(line);
  again.Next();
  if (!(*name == "expect" && again.Next() == "error")) {
    lastError_ = outcome.ok ? std::string() : outcome.error;
  }
  return outcome;
}

std::optional<Lobby::Target> Lobby::Resolve(std::string_view arg, std::string& error) const {
  size_t colon = arg.find(':');
  if (colon != std::string_view::npos) {
    Target target{std::string(arg.substr(0, colon)), std::string(arg.substr(colon + 1))};
    if (Host().gui.ScreenRoot(target.screen).IsNil()) {
      error = "screen '" + target.screen + "' is not open";
      return std::nullopt;
    }
    if (Host().input.Find(target.screen, target.path).IsNil()) {
      error = "no widget '" + target.path + "' on " + target.screen + " (tree " + target.screen +
              " lists them)";
      return std::nullopt;
    }
    return target;
  }
  std::vector<std::string> shown = Host().gui.ShownScreens();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (!Host().input.Find(*it, arg).IsNil()) return Target{*it, std::string(arg)};
  }
  error = "no widget '" + std::string(arg) + "' on the open screens" +
          (shown.empty() ? " (none is open)" : " (tree lists them)");
  return std::nullopt;
}

std::string Lobby::LastInputRefusal(uint64_t fromSeq) const {
  std::string why = "the host refused it";
  Host().journal.ForEachSince<RefusalRecord>(
      fromSeq, [&](const RefusalRecord& refusal, uint64_t) { why = refusal.Text(); });
  return why;
}

void Lobby::CollectNotices() {
  // The journal's numbers go on across a restarted client, so one mark serves every host.
  Host().journal.ForEachSince<NoticeRecord>(noticesSeen_, [&](const NoticeRecord& notice,
                                                              uint64_t seq) {
    notices_.push_back({notice.text, notice.color.ToHex(), notice.layer == NoticeLayer::Overlay});
    noticesSeen_ = seq + 1;
  });
}

View Lobby::TakeView() {
  CollectNotices();
  View view;
  for (const std::string& id : Host().gui.ShownScreens()) {
    view.screens.push_back({id, TreeRenderer::Render(Host().gui.ScreenRoot(id))});
  }
  if (const HeadlessGuiManager::Dialog* dialog = Host().gui.CurrentDialog()) {
    view.dialog = dialog->content + " (" + dialog->confirmText + " / " + dialog->cancelText + ")";
  }
  for (; noticesViewed_ < notices_.size(); ++noticesViewed_) {
    view.notices.push_back(notices_[noticesViewed_]);
  }
  view.events.swap(events_);
  return view;
}

std::string Lobby::Snapshot() {
  std::string text = "language " + std::string(Language()) + "\n" + Host().gui.Render() +
                     Commands::StateText(*this);
  return text;
}

std::vector<std::string> Lobby::CommandNames() {
  std::vector<std::string> names;
  for (const Commands::Command& command : Commands::All()) names.emplace_back(command.name);
  return names;
}

std::vector<std::string> Lobby::ScreenIds() const {
  std::vector<std::string> ids = Client().ui.ScreenIds();
  for (const std::string& id : Host().gui.Prefabs().Ids()) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::string> Lobby::WidgetPaths() const {
  std::vector<std::string> paths;
  for (const std::string& id : Host().gui.ShownScreens()) {
    WalkWidgets(Host().gui.ScreenRoot(id), false, [&](const std::string& path, gui::GameObject) {
      paths.push_back(path);
      paths.push_back(id + ":" + path);
    });
  }
  return paths;
}

}  // namespace orbit::lobby
