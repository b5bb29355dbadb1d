#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BadInput.hpp"
#include "CommandLine.hpp"
#include "Lobby.hpp"

namespace orbit::lobby {

// How a line that cannot be done is reported, the one way: a handler throws BadLine with one
// line naming the problem (a bad argument, a path that names nothing, an action the client or
// the host refused); Lobby::Execute turns it into the failed Outcome. An expectation or a wait
// that is not met throws Unmet, which a script stops at.
using BadLine = msg::BadInput;
class Unmet : public BadLine {
 public:
  using BadLine::BadLine;
};

// What Tab offers for an argument.
enum class Completion {
  None,
  Commands,     // the command names
  Screens,      // every screen id
  OpenScreens,  // the shown screens
  Widgets,      // the widget paths of the shown screens, both forms
  Controls,     // those that take a press (buttons, toggles)
  Toggles,
  Sliders,
  Inputs,
  Expectations,  // the expectation kinds
  Languages,
  OnOff,
};

// The arguments of one command, read in order; every bad or missing one throws BadLine naming
// the command's usage.
class Arguments {
 public:
  Arguments(CommandLine& words, std::string_view usage) : words_(words), usage_(usage) {}

  std::string Word();
  std::optional<std::string> Optional();
  // The rest of the line as one text (or one quoted text).
  std::string Rest();
  std::optional<std::string> OptionalRest();
  void End();
  // An optional count (at least 1) that ends the line.
  size_t Count(size_t fallback);
  // text as a number from low to high, else BadLine "expected WHAT from LOW to HIGH".
  int64_t Number(std::string_view text, int64_t low, int64_t high, std::string_view what) const;
  [[noreturn]] void Bad(std::string_view problem) const;
  std::string_view Usage() const { return usage_; }
  // The same words read on under another usage (an expectation's, after `expect KIND`).
  Arguments For(std::string_view usage) const { return Arguments(words_, usage); }

 private:
  CommandLine& words_;
  std::string_view usage_;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string Quoted(std::string_view text);

// One shell command: its name, whether it acts on the client (recorded, followed by a host
// frame and a redraw), its usage, one line of help, what Tab offers for its first two
// arguments, and its handler. Help, the parser and completion are all made from this table.
struct Command {
  std::string_view name;
  bool action;
  std::string_view usage;
  std::string_view help;
  Completion first;
  Completion second;
  Outcome (*run)(Lobby&, Arguments&);
};

// Both tables are constant data, made when the program is linked (no copy at the first line).
std::span<const Command> CommandTable();
const Command* FindCommand(std::string_view name);

// One kind of `expect`: its name, usage, help, what Tab offers for its first argument, and its
// check, which returns when met and throws Unmet (or BadLine for bad arguments) when not.
struct Expectation {
  std::string_view name;
  std::string_view usage;
  std::string_view help;
  Completion first;
  void (*check)(Lobby&, Arguments&);
};

std::span<const Expectation> ExpectationTable();
const Expectation* FindExpectation(std::string_view name);
// Whether a kind of two words starts with this one ("no" of "no notice").
bool ExpectationPrefix(std::string_view word);

// The handlers, by concern: screens and input (CommandsInput.cpp), what is shown and kept
// (CommandsInfo.cpp), messages, the server and the session (CommandsServer.cpp), expectations
// (Expectations.cpp).
namespace commands {
Outcome Help(Lobby&, Arguments&);
Outcome Open(Lobby&, Arguments&);
Outcome Close(Lobby&, Arguments&);
Outcome Remove(Lobby&, Arguments&);
Outcome Click(Lobby&, Arguments&);
Outcome Toggle(Lobby&, Arguments&);
Outcome Slide(Lobby&, Arguments&);
Outcome Type(Lobby&, Arguments&);
Outcome Confirm(Lobby&, Arguments&);
Outcome Cancel(Lobby&, Arguments&);
Outcome Tick(Lobby&, Arguments&);
Outcome Screens(Lobby&, Arguments&);
Outcome Show(Lobby&, Arguments&);
Outcome Find(Lobby&, Arguments&);
Outcome Tree(Lobby&, Arguments&);
Outcome State(Lobby&, Arguments&);
Outcome Log(Lobby&, Arguments&);
Outcome Journal(Lobby&, Arguments&);
Outcome Msgs(Lobby&, Arguments&);
Outcome Inject(Lobby&, Arguments&);
Outcome Send(Lobby&, Arguments&);
Outcome GrantToGuest(Lobby&, Arguments&);
Outcome Match(Lobby&, Arguments&);
Outcome Login(Lobby&, Arguments&);
Outcome Lang(Lobby&, Arguments&);
Outcome Expect(Lobby&, Arguments&);
Outcome Wait(Lobby&, Arguments&);
Outcome Quit(Lobby&, Arguments&);
Outcome HostSet(Lobby&, Arguments&);
Outcome Call(Lobby&, Arguments&);
}  // namespace commands

// The expectations' checks: what a widget shows now and the screens (ExpectWidgets.cpp); what
// happened since the last action, in order (Expectations.cpp).
namespace checks {
void Text(Lobby&, Arguments&);
void Shown(Lobby&, Arguments&, bool want);
void Active(Lobby&, Arguments&, bool want);
void Enabled(Lobby&, Arguments&, bool want);
void Sprite(Lobby&, Arguments&);
void Tint(Lobby&, Arguments&);
void Fill(Lobby&, Arguments&);
void Slider(Lobby&, Arguments&);
void Toggle(Lobby&, Arguments&);
void Input(Lobby&, Arguments&);
void Code(Lobby&, Arguments&);
void Count(Lobby&, Arguments&);
void Position(Lobby&, Arguments&);
void ScreenOpen(Lobby&, Arguments&, bool want);
void NoticeOn(Lobby&, Arguments&, NoticeLayer layer, std::string_view what);
void NoticeCount(Lobby&, Arguments&);
void NoNotice(Lobby&, Arguments&);
void DialogShown(Lobby&, Arguments&);
void NoDialog(Lobby&, Arguments&);
void JournalLine(Lobby&, Arguments&, bool want);
void LogLine(Lobby&, Arguments&, bool want);
// named: a MESSAGE argument (else any message, `nothing sent`).
void Messages(Lobby&, Arguments&, MessageDirection direction, bool want, bool named);
void EventFired(Lobby&, Arguments&, bool want);
void PreferenceWritten(Lobby&, Arguments&);
void ClipboardWritten(Lobby&, Arguments&);
void StateShows(Lobby&, Arguments&);
void LineFailed(Lobby&, Arguments&);
}  // namespace checks

// A colour a script names (white, red, #RRGGBB or #RRGGBBAA) as "#RRGGBB[AA]"; BadLine else.
std::string ColorArgument(const Arguments& args, std::string_view text);
// Whether the colour is the one named: #RRGGBB compares the channels, #RRGGBBAA the alpha too.
bool ColorIs(Color color, std::string_view named);

// The languages `lang` switches to.
inline constexpr std::string_view kLanguages[] = {"ChineseSimplified", "ChineseTraditional",
                                                  "English", "Chinese"};

// Outcomes of a handler that did not fail.
inline Outcome Drawn() {
  Outcome outcome;
  outcome.draw = true;
  return outcome;
}
inline Outcome Print(std::string text) {
  Outcome outcome;
  outcome.text = std::move(text);
  return outcome;
}

// Every object below root with its "|" path ("Item[2]" among rows of one name), depth first;
// hidden ones and what is below them are skipped unless withHidden.
void WalkWidgets(gui::GameObject root, bool withHidden,
                 const std::function<void(const std::string&, gui::GameObject)>& visit,
                 const std::string& path = {});

// The player, the items and the relations as `state` prints them; withGuest: the guest's account
// name too (not the client's state: a replay has none).
std::string StateText(Lobby& lobby, bool withGuest = true);

}  // namespace orbit::lobby
