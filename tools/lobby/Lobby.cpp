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

// The screens the host opens once the client has started, when the client has them.
constexpr std::string_view kStartScreens[] = {"Menu/UI_MenuMain"};
// What the host shows when its match is over, from the match records.
constexpr std::string_view kMatchOverScreen = "Menu/UI_Rank_up";
constexpr std::string_view kLanguages[] = {"ChineseSimplified", "ChineseTraditional", "English",
                                           "Chinese"};
constexpr int kDefaultWaitMs = 5000;
constexpr int kLongestWaitMs = 600000;
constexpr int64_t kLongestTickMs = 3600000;

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

template <Record T>
std::vector<uint8_t> Encoded(const T& record) {
  BinaryWriter writer;
  Encode(writer, record);
  return {writer.Bytes().begin(), writer.Bytes().end()};
}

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
  size_t logFrom = lobby.host_->log.Lines().size();
  if (layer) {
    lobby.runtime_->ui.OpenTopUI(id);
  } else {
    lobby.runtime_->ui.Open(id);
  }
  if (!lobby.host_->gui.IsShown(id)) {
    const auto& lines = lobby.host_->log.Lines();
    return Fail("screen " + id + " did not open" +
                (lines.size() > logFrom ? ": " + lines.back() : std::string()));
  }
  return Drawn();
}

Outcome Lobby::Commands::Close(Lobby& lobby, CommandLine& words) {
  std::optional<std::string> id = words.Next();
  End(words, "close");
  std::vector<std::string> shown = lobby.host_->gui.ShownScreens();
  if (!id) {
    if (shown.empty()) return Fail("no screen is open");
    id = shown.back();
  }
  if (std::find(shown.begin(), shown.end(), *id) == shown.end()) {
    return Fail("screen '" + *id + "' is not open");
  }
  lobby.runtime_->ui.Close(*id);
  return Drawn();
}

Outcome Lobby::Commands::Click(Lobby& lobby, CommandLine& words) {
  std::string arg = Word(words, "click");
  End(words, "click");
  std::string error;
  std::optional<Target> target = lobby.Resolve(arg, error);
  if (!target) return Fail(error);
  size_t logFrom = lobby.host_->log.Lines().size();
  if (!lobby.host_->input.Click(target->screen, target->path)) {
    return Fail(lobby.LastInputRefusal(logFrom));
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
  size_t logFrom = lobby.host_->log.Lines().size();
  bool done = false;
  if (state) {
    done = lobby.host_->input.SetToggle(target->screen, target->path, *state == "on");
  } else if (!lobby.host_->input.Find(target->screen, target->path)
                  .Has(gui::ComponentKind::Toggle)) {
    return Fail(arg + " has no toggle");
  } else {
    done = lobby.host_->input.Click(target->screen, target->path);
  }
  if (!done) return Fail(lobby.LastInputRefusal(logFrom));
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
  size_t logFrom = lobby.host_->log.Lines().size();
  if (!lobby.host_->input.SetSlider(target->screen, target->path, value)) {
    return Fail(lobby.LastInputRefusal(logFrom));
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
  size_t logFrom = lobby.host_->log.Lines().size();
  if (!lobby.host_->input.Type(target->screen, target->path, *text)) {
    return Fail(lobby.LastInputRefusal(logFrom));
  }
  return Drawn();
}

Outcome Lobby::Commands::Confirm(Lobby& lobby, CommandLine& words) {
  End(words, "confirm");
  return lobby.host_->input.ConfirmDialog() ? Drawn() : Fail("no dialog is open");
}

Outcome Lobby::Commands::Cancel(Lobby& lobby, CommandLine& words) {
  End(words, "cancel");
  return lobby.host_->input.CancelDialog() ? Drawn() : Fail("no dialog is open");
}

Outcome Lobby::Commands::Tick(Lobby& lobby, CommandLine& words) {
  std::string text = Word(words, "tick");
  End(words, "tick");
  int64_t ms = 0;
  if (!ParseNumber(text, ms) || ms < 0 || ms > kLongestTickMs) {
    throw msg::BadInput("expected milliseconds from 0 to " + std::to_string(kLongestTickMs) +
                        ", got '" + text + "'");
  }
  lobby.tickOffsetMs_ += ms;
  lobby.host_->input.Advance(ms);
  return Drawn();
}

Outcome Lobby::Commands::Screens(Lobby& lobby, CommandLine& words) {
  End(words, "screens");
  std::string text = "open (bottom to top):";
  std::vector<std::string> shown = lobby.host_->gui.ShownScreens();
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
    std::vector<std::string> shown = lobby.host_->gui.ShownScreens();
    if (shown.empty()) return Fail("no screen is open: tree SCREEN names one");
    id = shown.back();
  }
  gui::GameObject root = lobby.host_->gui.ScreenRoot(*id);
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
  const PlayerManager& p = lobby.runtime_->playerManager;
  std::string text =
      "player: id " + std::to_string(p.GetPlayerID()) + ", account " +
      std::to_string(p.GetAccountID()) + ", name " + Quoted(p.GetName()) + ", level " +
      std::to_string(p.GetLv()) + ", exp " + std::to_string(p.GetExp()) + "/" +
      std::to_string(p.GetMaxExp()) + ", trophies " + std::to_string(p.GetCupNum()) + " (tier " +
      std::to_string(p.GetsegMent()) + "), gold " + std::to_string(p.GetGold()) + ", diamonds " +
      std::to_string(p.GetDiamond()) + ", skin " + std::to_string(p.GetSkinID()) + ", weapon " +
      std::to_string(p.GetWeaponID()) + ", head " + std::to_string(p.GetHeadID()) + "\n";
  const auto& items = lobby.runtime_->itemManager.AllItems();
  text += "items: " + std::to_string(items.size()) + "\n";
  for (const ItemData* item : items) {
    text += "  item " + std::to_string(item->itemID) + ": count " +
            std::to_string(item->itemCount) + ", grid " + std::to_string(item->itemGrid) +
            ", level " + std::to_string(item->itemLv) + ", " +
            std::string(common::eItemStateStr(item->itemStateType)) + "\n";
  }
  const PlayerRelationMgr& relations = lobby.runtime_->playerRelationMgr;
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
  return Print(Tail(lobby.host_->log.Lines(), Count(words, "log", 20)));
}

Outcome Lobby::Commands::Journal(Lobby& lobby, CommandLine& words) {
  return Print(Tail(lobby.host_->journal.Lines(), Count(words, "journal", 20)));
}

Outcome Lobby::Commands::Msgs(Lobby& lobby, CommandLine& words) {
  size_t count = Count(words, "msgs", 20);
  std::vector<std::string> lines;
  const auto& traffic = lobby.traffic_;
  for (size_t i = traffic.size() > count ? traffic.size() - count : 0; i < traffic.size(); ++i) {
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
  lobby.Deliver(MessageFrame(words, "inject"), false);
  return Drawn();
}

Outcome Lobby::Commands::SendToServer(Lobby& lobby, CommandLine& words) {
  Frame frame = MessageFrame(words, "send");
  // A replay's server answers are in the recording; what it sends goes nowhere.
  if (lobby.replaying_) return Drawn();
  if (!lobby.link_->Connected()) return Fail("send needs a server, and " + lobby.link_->Describe());
  lobby.SendHost(frame.channel, frame.id, std::move(frame.body));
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
  if (lobby.replaying_) return Drawn();  // the recording holds the updates the grant caused
  if (lobby.options_.guest.Empty()) return Fail("grant needs a logged-in guest");
  std::string error;
  if (!lobby.link_->ApplyGrant(lobby.options_.guest.name, grant, error)) return Fail(error);
  return Drawn();
}

Outcome Lobby::Commands::Match(Lobby& lobby, CommandLine& words) {
  End(words, "match");
  if (lobby.replaying_) return Drawn();  // the recording holds the room and the match
  if (!lobby.link_->Connected()) {
    return Fail("match needs a server, and " + lobby.link_->Describe());
  }
  if (lobby.phase_ != Phase::Ready) return Fail("match needs a player who has entered the game");
  // The host queues, not the client logic; the room notice and the summary do the rest.
  C2LRequestHandleRoom queue;
  queue.byHandleType = common::RoomAction_Queue;
  lobby.SendHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM), Encoded(queue));
  return Drawn();
}

Outcome Lobby::Commands::Lang(Lobby& lobby, CommandLine& words) {
  std::optional<std::string> tag = words.Next();
  End(words, "lang");
  if (!tag) {
    std::string text = "language: " + lobby.language_ + " (one of";
    for (std::string_view l : kLanguages) text += " " + std::string(l);
    return Print(text + ")\n");
  }
  if (std::find(std::begin(kLanguages), std::end(kLanguages), *tag) == std::end(kLanguages)) {
    std::string text = "unknown language '" + *tag + "': one of";
    for (std::string_view l : kLanguages) text += " " + std::string(l);
    return Fail(text);
  }
  // As the language screen does: set it, then quit; the host starts the client again.
  lobby.host_->language.SetLanguage(*tag);
  lobby.host_->language.GameQuit();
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
  for (size_t i = lobby.mark_.traffic; i < lobby.traffic_.size(); ++i) {
    const TrafficEntry& entry = lobby.traffic_[i];
    if (entry.direction != direction) continue;
    if (entry.frame.id == ToWire(row->id)) {
      std::optional<Json> actual = DecodeBody(*row->entry, entry.frame.body);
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
    gui::GameObject object = lobby.host_->input.Find(target.screen, target.path);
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
    gui::GameObject object = lobby.host_->input.Find(target.screen, target.path);
    bool visible = object.ActiveInHierarchy() && lobby.host_->gui.IsShown(target.screen);
    if (visible == (what == "visible")) return Outcome{};
    return Unmet("expected " + label(target) + " " + what + ", it is " +
                 (visible ? "visible" : "hidden"));
  }
  if (what == "screen" || what == "closed") {
    std::string id = Word(words, "expect " + what + " SCREEN");
    End(words, "expect");
    bool shown = lobby.host_->gui.IsShown(id);
    if (shown == (what == "screen")) return Outcome{};
    std::string open;
    for (const std::string& s : lobby.host_->gui.ShownScreens()) open += " " + s;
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
    const HeadlessGuiManager::Dialog* dialog = lobby.host_->gui.CurrentDialog();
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
    for (size_t i = lobby.mark_.traffic; i < lobby.traffic_.size(); ++i) {
      const TrafficEntry& entry = lobby.traffic_[i];
      if (entry.direction == Direction::In && entry.frame.id == ToWire(row->id)) return true;
    }
    return false;
  };
  Outcome outcome;
  outcome.draw = true;
  int64_t deadline = SteadyMs() + ms;
  while (!arrived()) {
    int64_t left = deadline - SteadyMs();
    if (!lobby.link_->Connected() || lobby.replaying_ || left <= 0) {
      outcome.ok = false;
      outcome.expectation = true;
      outcome.error = "waited for " + std::string(row->name) + " " +
                      (lobby.link_->Connected() ? "for " + std::to_string(ms) + " ms"
                                                : "with no server: " + lobby.link_->Describe()) +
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
    : options_(std::move(options)), link_(std::move(link)), language_(options_.language) {
  wallStartMs_ = SystemClock().NowMs();
  steadyStartMs_ = SteadyMs();
  Boot(options_.wallClock ? wallStartMs_ : options_.startMs);
}

Lobby::~Lobby() {
  Shutdown();
}

void Lobby::Boot(int64_t clockMs) {
  auto host = std::make_unique<HeadlessHost>();
  if (!options_.dataDir.empty()) {
    host->preferences =
        std::make_unique<FilePreferenceStore>(options_.dataDir / "preferences.txt", host->log);
  }
  host->language.SetLanguage(language_);
  host->journal.Clear();
  host->clock.Set(clockMs);
  host_ = std::move(host);
  runtime_ = std::make_unique<Runtime>(host_->Services());
  inbound_ = std::make_unique<HostInbound>(*host_, *runtime_);
  summariesSeen_ = 0;
  relationRefused_ = false;
  host_->transport.Connect(inbound_.get());
  journalSeen_ = 0;
  ended_ = false;
}

void Lobby::Shutdown() {
  if (ended_ || runtime_ == nullptr) return;
  runtime_->GameEnd();
  FlushOutbound();
  ended_ = true;
}

bool Lobby::Start(std::string& error) {
  UpdateClock();
  online_ = link_->Connected();
  if (recorder_ != nullptr) recorder_->Header(language_, online_, NowMs());
  return Login(error);
}

bool Lobby::Login(std::string& error) {
  if (!online_) {
    Enter();
    return true;
  }
  phase_ = Phase::LoggingIn;
  if (replaying_) return true;
  C2LGuestLogin login;
  login.szName = options_.guest.name;
  login.szPassword = options_.guest.secret;
  login.uiServerId = 1;
  SendHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN), Encoded(login));
  if (WaitPhase(options_.loginTimeoutMs)) {
    WaitRelations(options_.loginTimeoutMs);
    return true;
  }
  error = phase_ == Phase::Failed ? failure_
                                  : "no answer from the login server in " +
                                        std::to_string(options_.loginTimeoutMs) + " ms";
  return false;
}

void Lobby::StartReplay(bool online) {
  replaying_ = true;
  online_ = online;
  std::string ignored;
  Login(ignored);
}

void Lobby::Restart() {
  int64_t now = NowMs();
  Shutdown();
  inbound_.reset();
  runtime_.reset();
  Boot(now);
  std::string error;
  if (!Login(error)) host_->log.Print("lobby: the restart did not log in: " + error);
}

void Lobby::Enter() {
  // With a server the player's record has arrived before the enter answer: the host enters
  // the relation server with it (a headless host has no position: 0, 0 reads as offline).
  if (online_) runtime_->playerRelationMgr.RequestEnterRelation(0, 0);
  runtime_->GameStart();
  for (std::string_view id : kStartScreens) {
    if (runtime_->ui.Find(id) != nullptr) runtime_->ui.Open(id);
  }
  phase_ = Phase::Ready;
  FlushOutbound();
}

void Lobby::SendHost(Channel channel, uint16_t id, std::vector<uint8_t> body) {
  host_->transport.Send(channel, id, body);
  FlushOutbound();
}

void Lobby::HostHandle(const Frame& frame) {
  if (frame.id == ToWire(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT) &&
      phase_ == Phase::LoggingIn) {
    L2CGuestLoginResult result;
    if (!Decode(std::span<const uint8_t>(frame.body), result)) return;
    if (result.uiResult != common::LoginResult_Success) {
      phase_ = Phase::Failed;
      failure_ =
          "the login server refused the guest login (code " + std::to_string(result.uiResult) + ")";
      return;
    }
    accountId_ = result.uiAccountId;
    host_->loginData.time = result.uiTime;
    host_->loginData.sign = result.szSign;
    C2LRequestEnter enter;
    enter.uiAccountId = result.uiAccountId;
    enter.uiTime = result.uiTime;
    enter.szSign = result.szSign;
    phase_ = Phase::Entering;
    SendHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER), Encoded(enter));
    return;
  }
  if (frame.id == ToWire(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT)) {
    L2CAckHandleRoomResult result;
    if (Decode(std::span<const uint8_t>(frame.body), result) &&
        result.uiResult != common::RoomResult_Success) {
      host_->log.Print("lobby: the login server refused the match queue (code " +
                       std::to_string(result.uiResult) + ")");
    }
    return;
  }
  if (frame.id == ToWire(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM)) return EnterRoom(frame);
  if (frame.id == ToWire(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT)) {
    R2CAckEnterRelationResult result;
    if (Decode(std::span<const uint8_t>(frame.body), result) &&
        result.uiResult != common::RelationResult_Success) {
      relationRefused_ = true;
      host_->log.Print("lobby: the relation server refused to enter (code " +
                       std::to_string(result.uiResult) + ")");
    }
    return;
  }
  if (frame.channel == Channel::Game && frame.id == kHostMatchSummaryId) {
    // HostInbound has filled the match records: the match is over.
    if (inbound_->summaries == summariesSeen_) return;  // it did not decode
    summariesSeen_ = inbound_->summaries;
    if (runtime_->ui.Find(kMatchOverScreen) != nullptr) runtime_->ui.Open(kMatchOverScreen);
    return;
  }
  if (frame.id == ToWire(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT) && phase_ == Phase::Entering) {
    L2CAckEnterResult result;
    if (!Decode(std::span<const uint8_t>(frame.body), result)) return;
    if (result.uiResult != common::EnterResult_Success) {
      phase_ = Phase::Failed;
      failure_ = "the login server refused to enter (code " + std::to_string(result.uiResult) + ")";
      return;
    }
    Enter();
  }
}

void Lobby::EnterRoom(const Frame& frame) {
  L2CNotifyEnterRoom room;
  if (phase_ != Phase::Ready || !Decode(std::span<const uint8_t>(frame.body), room)) return;
  // The room's game server is the one this host is connected to: the reference server names
  // its own game channel. The enter carries the room's signature as the notice gave it.
  C2GRequestEnterSimpleScene enter;
  enter.uiAccountId = accountId_;
  enter.uiRoomId = room.uiRoomId;
  enter.byHandleType = room.byHandleType;
  enter.uiTime = room.uiTime;
  enter.szSign = room.szSign;
  host_->log.Print("lobby: entering room " + std::to_string(room.uiRoomId));
  SendHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE), Encoded(enter));
}

void Lobby::Deliver(const Frame& frame, bool record) {
  UpdateClock();
  traffic_.push_back({NowMs(), Direction::In, frame});
  if (record && recorder_ != nullptr) recorder_->Inbound(NowMs(), frame);
  host_->transport.PeerSend(frame.channel, frame.id, frame.body);
  try {
    host_->transport.Pump();
  } catch (const std::exception& e) {
    // A subscriber's failure reaches the host; the shell reports it and goes on.
    host_->log.Print("lobby: message " + std::to_string(frame.id) + " failed: " + e.what());
  }
  HostHandle(frame);
  FlushOutbound();
}

void Lobby::ReplayInbound(const Frame& frame) {
  Deliver(frame, false);
  RestartIfQuit();
}

void Lobby::FlushOutbound() {
  const std::vector<Frame>& sent = host_->transport.Sent();
  if (sent.empty()) return;
  for (const Frame& frame : sent) {
    traffic_.push_back({NowMs(), Direction::Out, frame});
    link_->Send(frame);
  }
  host_->transport.ClearSent();
}

void Lobby::HostFrame() {
  if (replaying_) return;
  UpdateClock();
  if (recorder_ != nullptr) recorder_->HostFrame(NowMs());
  host_->input.Tick();
  FlushOutbound();
}

void Lobby::ReplayFrame() {
  host_->input.Tick();
  FlushOutbound();
  RestartIfQuit();
}

void Lobby::SetClock(int64_t ms) {
  host_->clock.Set(ms);
}

int64_t Lobby::NowMs() const {
  return host_->clock.NowMs();
}

void Lobby::UpdateClock() {
  if (!options_.wallClock || replaying_) return;
  int64_t now = wallStartMs_ + (SteadyMs() - steadyStartMs_) + tickOffsetMs_;
  if (now > host_->clock.NowMs()) host_->clock.Set(now);
}

void Lobby::RestartIfQuit() {
  if (!host_->language.QuitRequested()) return;
  language_ = std::string(host_->language.GetLanguage());
  Restart();
}

size_t Lobby::Pump(int timeoutMs) {
  std::vector<Frame> arrived;
  link_->Poll(timeoutMs, arrived);
  for (const Frame& frame : arrived) Deliver(frame, true);
  if (!arrived.empty()) {
    HostFrame();
    RestartIfQuit();
  }
  return arrived.size();
}

void Lobby::Settle() {
  if (!link_->Connected() || replaying_) return;
  int64_t deadline = SteadyMs() + 200;
  while (SteadyMs() < deadline && Pump(30) > 0) {
  }
}

void Lobby::WaitRelations(int timeoutMs) {
  // The relation server is a service of its own: without it the lobby goes on, and says so.
  int64_t deadline = SteadyMs() + timeoutMs;
  while (!runtime_->playerRelationMgr.HasSelfRelationInfo() && !relationRefused_) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !link_->Connected()) {
      host_->log.Print("lobby: no relation record from the relation server in " +
                       std::to_string(timeoutMs) + " ms");
      return;
    }
    Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
}

bool Lobby::WaitPhase(int timeoutMs) {
  int64_t deadline = SteadyMs() + timeoutMs;
  while (phase_ == Phase::LoggingIn || phase_ == Phase::Entering) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !link_->Connected()) return false;
    Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return phase_ == Phase::Ready;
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
    UpdateClock();
    CollectNotices();
    mark_ = Mark{traffic_.size(), notices_.size()};
    if (recorder_ != nullptr && !replaying_) recorder_->Command(NowMs(), line);
  }
  Outcome outcome;
  try {
    outcome = command->run(*this, words);
  } catch (const msg::BadInput& e) {
    outcome = Fail(e.what());
  } catch (const std::exception& e) {
    outcome = Fail(std::string(*name) + " failed: " + e.what());
  }
  if (command->action) {
    FlushOutbound();
    HostFrame();
    Settle();
    RestartIfQuit();
  }
  if (outcome.quit) Shutdown();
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
    if (host_->gui.ScreenRoot(target.screen).IsNil()) {
      error = "screen '" + target.screen + "' is not open";
      return std::nullopt;
    }
    if (host_->input.Find(target.screen, target.path).IsNil()) {
      error = "no widget '" + target.path + "' on " + target.screen + " (tree " + target.screen +
              " lists them)";
      return std::nullopt;
    }
    return target;
  }
  std::vector<std::string> shown = host_->gui.ShownScreens();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (!host_->input.Find(*it, arg).IsNil()) return Target{*it, std::string(arg)};
  }
  error = "no widget '" + std::string(arg) + "' on the open screens" +
          (shown.empty() ? " (none is open)" : " (tree lists them)");
  return std::nullopt;
}

std::string Lobby::LastInputRefusal(size_t logFrom) const {
  const auto& lines = host_->log.Lines();
  for (size_t i = lines.size(); i > logFrom; --i) {
    std::string_view line = lines[i - 1];
    if (line.starts_with("input: ")) return std::string(line.substr(7));
  }
  return "the host refused it";
}

void Lobby::CollectNotices() {
  const auto& lines = host_->journal.Lines();
  for (; journalSeen_ < lines.size(); ++journalSeen_) {
    std::string_view line = lines[journalSeen_];
    bool overlay = line.starts_with("UHUDTextMgr.NewText(");
    if (!overlay && !line.starts_with("FloatTextMgr.NewText(")) continue;
    // "Service.NewText(text, size, #RRGGBB)": size and colour never hold ", ", the text may.
    std::string_view inner = line.substr(line.find('(') + 1);
    inner.remove_suffix(1);
    size_t colorAt = inner.rfind(", ");
    size_t sizeAt = colorAt == std::string_view::npos ? colorAt : inner.rfind(", ", colorAt - 1);
    if (sizeAt == std::string_view::npos) continue;
    notices_.push_back(
        {std::string(inner.substr(0, sizeAt)), std::string(inner.substr(colorAt + 2)), overlay});
  }
}

View Lobby::TakeView() {
  CollectNotices();
  View view;
  for (const std::string& id : host_->gui.ShownScreens()) {
    view.screens.push_back({id, TreeRenderer::Render(host_->gui.ScreenRoot(id))});
  }
  if (const HeadlessGuiManager::Dialog* dialog = host_->gui.CurrentDialog()) {
    view.dialog = dialog->content + " (" + dialog->confirmText + " / " + dialog->cancelText + ")";
  }
  for (; noticesViewed_ < notices_.size(); ++noticesViewed_) {
    view.notices.push_back(notices_[noticesViewed_]);
  }
  return view;
}

std::string Lobby::Snapshot() {
  std::string text =
      "language " + language_ + "\n" + host_->gui.Render() + Commands::StateText(*this);
  return text;
}

std::vector<std::string> Lobby::CommandNames() {
  std::vector<std::string> names;
  for (const Commands::Command& command : Commands::All()) names.emplace_back(command.name);
  return names;
}

std::vector<std::string> Lobby::ScreenIds() const {
  std::vector<std::string> ids = runtime_->ui.ScreenIds();
  for (const std::string& id : host_->gui.Prefabs().Ids()) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::string> Lobby::WidgetPaths() const {
  std::vector<std::string> paths;
  for (const std::string& id : host_->gui.ShownScreens()) {
    WalkWidgets(host_->gui.ScreenRoot(id), false, [&](const std::string& path, gui::GameObject) {
      paths.push_back(path);
      paths.push_back(id + ":" + path);
    });
  }
  return paths;
}

}  // namespace orbit::lobby
