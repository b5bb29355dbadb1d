// The command table and what is made from it: the parser's lookup, help and completion.
#include "Commands.hpp"

#include <algorithm>

#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

using namespace commands;

std::span<const Command> CommandTable() {
  using C = Completion;
  static constexpr Command table[]{
      {"help", false, "help", "this list", C::None, C::None, &Help},
      {"open", true, "open SCREEN [top]", "open a screen by its id (top: on the top layer)",
       C::Screens, C::None, &Open},
      {"close", true, "close [SCREEN]",
       "close a screen as its close button does (the top one by default)", C::OpenScreens, C::None,
       &Close},
      {"remove", true, "remove SCREEN", "the host removes a screen's tree (RemoveUI)", C::Screens,
       C::None, &Remove},
      {"click", true, "click PATH|TEXT", "press a button or a toggle, by path or by its text",
       C::Controls, C::None, &Click},
      {"toggle", true, "toggle PATH [on|off]", "flip a toggle, or set it on or off", C::Toggles,
       C::OnOff, &Toggle},
      {"slide", true, "slide PATH VALUE", "move a slider to a value", C::Sliders, C::None, &Slide},
      {"type", true, "type PATH TEXT", "type a text into an input field", C::Inputs, C::None,
       &Type},
      {"confirm", true, "confirm", "confirm the dialog", C::None, C::None, &Confirm},
      {"cancel", true, "cancel", "cancel the dialog", C::None, C::None, &Cancel},
      {"tick", true, "tick MS", "move the clock on and run a host frame (timers, sprites)", C::None,
       C::None, &Tick},
      {"screens", false, "screens", "the open screens and every screen id", C::None, C::None,
       &Screens},
      {"find", false, "find TEXT", "the paths of the shown widgets showing TEXT", C::None, C::None,
       &Find},
      {"show", false, "show [SCREEN]", "draw the open screens (or one) whole again", C::OpenScreens,
       C::None, &Show},
      {"tree", false, "tree [SCREEN]", "every widget path of a screen, hidden ones marked",
       C::OpenScreens, C::None, &Tree},
      {"state", false, "state", "the player, the items and the relations", C::None, C::None,
       &State},
      {"log", false, "log [N]", "the last N lines of the client's log (20)", C::None, C::None,
       &Log},
      {"journal", false, "journal [N]", "the last N host calls (20)", C::None, C::None, &Journal},
      {"msgs", false, "msgs [N]", "the last N messages in and out, decoded (20)", C::None, C::None,
       &Msgs},
      {"inject", true, "inject MESSAGE [JSON]", "deliver a message as if a server sent it", C::None,
       C::None, &Inject},
      {"send", true, "send MESSAGE [JSON]", "send a message to the server as the host", C::None,
       C::None, &Send},
      {"grant", true, "grant CHANGE...",
       "the embedded server changes the guest: level=N exp=N gold=N diamonds=N cups=N set, "
       "gold+=N diamonds+=N exp+=N cups+=N add, item=ID gives one",
       C::None, C::None, &GrantToGuest},
      {"host", true, "host [set KEY VALUE]",
       "the values the host gives the client, or set one (the notice's texts, settings, match)",
       C::None, C::None, &HostSet},
      {"call", true, "call MEMBER.METHOD [ARGS]",
       "a host entry point (gUISkinLock.CreateUI 6), or SCREEN.HANDLER [TEXT]", C::None, C::None,
       &Call},
      {"match", true, "match", "queue for the server's simulated match", C::None, C::None, &Match},
      {"login", true, "login", "log in again after a kick or a refused login", C::None, C::None,
       &Login},
      {"lang", true, "lang [LANGUAGE]", "show the language, or switch and restart", C::Languages,
       C::None, &Lang},
      {"expect", false, "expect WHAT ...", "check what is shown or sent (below)", C::Expectations,
       C::None, &Expect},
      {"wait", false, "wait MESSAGE [MS]", "wait for an inbound message (5000 ms)", C::None,
       C::None, &Wait},
      {"quit", false, "quit", "end the client (GameEnd) and leave", C::None, C::None, &Quit},
  };
  return table;
}

const Command* FindCommand(std::string_view name) {
  for (const Command& command : CommandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

void Arguments::Bad(std::string_view problem) const {
  throw BadLine(std::string(problem) + "; usage: " + std::string(usage_));
}

std::string Arguments::Word() {
  std::optional<std::string> word = Optional();
  if (!word) throw BadLine("usage: " + std::string(usage_));
  return *word;
}

std::optional<std::string> Arguments::Optional() {
  std::optional<std::string> word = words_.Next();
  if (words_.Bad()) throw BadLine("a quote is not closed");
  return word;
}

std::string Arguments::Rest() {
  std::optional<std::string> rest = OptionalRest();
  if (!rest) throw BadLine("usage: " + std::string(usage_));
  return *rest;
}

std::optional<std::string> Arguments::OptionalRest() {
  std::optional<std::string> rest = words_.Rest();
  if (words_.Bad()) throw BadLine("a quote is not closed");
  return rest;
}

void Arguments::End() {
  if (!words_.AtEnd()) Bad("too many arguments");
}

size_t Arguments::Count(size_t fallback) {
  std::optional<std::string> word = Optional();
  End();
  if (!word) return fallback;
  size_t count = 0;
  if (!ParseNumber(*word, count) || count == 0) Bad("expected a count, got '" + *word + "'");
  return count;
}

int64_t Arguments::Number(std::string_view text, int64_t low, int64_t high,
                          std::string_view what) const {
  int64_t value = 0;
  if (!ParseNumber(text, value) || value < low || value > high) {
    throw BadLine("expected " + std::string(what) + " from " + FormatNumber(low) + " to " +
                  FormatNumber(high) + ", got '" + std::string(text) + "'");
  }
  return value;
}

// Help: the command table, then the expectation table, one line each.
Outcome commands::Help(Lobby&, Arguments& args) {
  args.End();
  auto line = [](std::string_view usage, std::string_view help) {
    std::string text(usage);
    text.resize(std::max<size_t>(text.size(), 30), ' ');
    return "  " + text + "  " + std::string(help) + "\n";
  };
  std::string text = "commands (PATH is SCREEN:WIDGET|PATH, or WIDGET|PATH on an open screen):\n";
  for (const Command& command : CommandTable()) text += line(command.usage, command.help);
  text += "expectations:\n";
  for (const Expectation& kind : ExpectationTable()) text += line(kind.usage, kind.help);
  return Print(std::move(text));
}

namespace {

// The second words of the expectation kinds that start with `first`.
std::vector<std::string> SecondWords(const std::string& first) {
  std::vector<std::string> out;
  for (const Expectation& kind : ExpectationTable()) {
    if (kind.name.starts_with(first + " ")) out.emplace_back(kind.name.substr(first.size() + 1));
  }
  return out;
}

}  // namespace

// Completion: the command names for the first word; after a command, what its table row says
// for that argument; after `expect KIND`, what the kind's row says.
std::vector<std::string> Lobby::Completions(std::string_view before) const {
  CommandLine words(before);
  std::vector<std::string> typed;
  while (std::optional<std::string> word = words.Next()) typed.push_back(std::move(*word));
  Completion what = Completion::Commands;
  if (!typed.empty()) {
    const Command* command = FindCommand(typed[0]);
    what = command == nullptr  ? Completion::None
           : typed.size() == 1 ? command->first
           : typed.size() == 2 ? command->second
                               : Completion::None;
    if (command != nullptr && command->first == Completion::Expectations && typed.size() >= 2) {
      // The kind's own words ("no notice"), then what its first argument takes.
      std::string kindName = typed[1];
      size_t next = 2;
      if (FindExpectation(kindName) == nullptr && ExpectationPrefix(kindName)) {
        if (typed.size() == 2) return SecondWords(kindName);
        kindName += " " + typed[next++];
      }
      const Expectation* kind = FindExpectation(kindName);
      what = kind != nullptr && typed.size() == next ? kind->first : Completion::None;
    }
  }
  std::vector<std::string> out;
  switch (what) {
    case Completion::None:
      break;
    case Completion::Commands:
      for (const Command& command : CommandTable()) out.emplace_back(command.name);
      break;
    case Completion::Screens:
      out = ScreenIds();
      break;
    case Completion::OpenScreens:
      out = Host().gui.ShownScreens();
      break;
    case Completion::Widgets:
      out = WidgetPaths();
      break;
    case Completion::Controls:
      out = WidgetPaths({gui::ComponentKind::Button, gui::ComponentKind::Toggle});
      break;
    case Completion::Toggles:
      out = WidgetPaths({gui::ComponentKind::Toggle});
      break;
    case Completion::Sliders:
      out = WidgetPaths({gui::ComponentKind::Slider});
      break;
    case Completion::Inputs:
      out = WidgetPaths({gui::ComponentKind::InputField});
      break;
    case Completion::Expectations:
      // The first word of each kind, once.
      for (const Expectation& kind : ExpectationTable()) {
        std::string first(kind.name.substr(0, kind.name.find(' ')));
        if (std::find(out.begin(), out.end(), first) == out.end()) out.push_back(first);
      }
      break;
    case Completion::Languages:
      out.assign(std::begin(kLanguages), std::end(kLanguages));
      break;
    case Completion::OnOff:
      out = {"on", "off"};
      break;
  }
  return out;
}

}  // namespace orbit::lobby
