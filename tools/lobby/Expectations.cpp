// `expect`: the expectation table (help, the parser and completion are made from it) and the
// colour arguments the checks share.
#include <algorithm>

#include "Commands.hpp"

namespace orbit::lobby {

// An `expect` line is run from one table: Expect reads the kind's name, joining a second word
// where the table has such a kind, finds its row and hands the remaining arguments to the row's
// check. A check reports failure by throwing, so a normal return means that the expectation held.
// Colours take two steps: ColorArgument brings what was typed to upper-case hex, with white and
// red as names, and ColorIs compares a colour with that form, so text must pass through the first
// before it reaches the second.
std::string ColorArgument(const Arguments& args, std::string_view text) {
  std::string upper(text);
  // Only ASCII letters are changed, whatever the locale: 'f' becomes 'F', while digits and '#'
  // stay.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  // The names give the six-digit form, so they match the colour at whatever alpha it has.
  if (upper == "WHITE") return "#FFFFFF";
  if (upper == "RED") return "#FF0000";
  // The lengths include the '#'. They are tested first, so the first character is read only from
  // text that has one.
  bool hex = (upper.size() == 7 || upper.size() == 9) && upper[0] == '#' &&
             std::all_of(upper.begin() + 1, upper.end(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
  if (!hex) args.Bad("expected a colour (white, red, #RRGGBB or #RRGGBBAA), got '" + upper + "'");
  return upper;
}

// Expects named in the upper-case form ColorArgument returns; the comparison is exact, so
// lower-case digits would not match.
bool ColorIs(Color color, std::string_view named) {
  std::string hex = color.ToHex();
  // Six digits leave the alpha open: "#FF0000" matches a colour written "#FF000080".
  if (named.size() == 7) return std::string_view(hex).substr(0, 7) == named;
  // Eight digits ask for the alpha too. A colour that ToHex writes without one is taken as opaque,
  // so "#FF0000" becomes "#FF0000FF" before the comparison.
  if (hex.size() == 7) hex += "FF";
  return hex == named;
}

// The table is static, so the span and pointers into it stay valid after the call. Where one check
// serves two kinds, a small lambda fixes the extra argument, as with Shown for "visible" and
// "hidden".
std::span<const Expectation> ExpectationTable() {
  using C = Completion;
  using namespace checks;
  using A = Arguments;
  using D = MessageDirection;
  // Each row holds the name, the usage line, the help text, what to complete and the check. Names
  // must be unique, since the lookup stops at the first equal one; apart from that the order of
  // rows does not affect which check runs.
  static constexpr Expectation table[]{
      {"text", "expect text PATH TEXT", "the widget's (or input field's) text is TEXT exactly",
       C::Widgets, &Text},
      {"visible", "expect visible PATH", "the widget and its parents and screen are shown",
       C::Widgets, [](Lobby& l, A& a) { Shown(l, a, true); }},
      {"hidden", "expect hidden PATH", "it or a parent or its screen is not shown", C::Widgets,
       [](Lobby& l, A& a) { Shown(l, a, false); }},
      {"active", "expect active PATH", "the widget's own flag is on", C::Widgets,
       [](Lobby& l, A& a) { Active(l, a, true); }},
      {"inactive", "expect inactive PATH", "the widget's own flag is off", C::Widgets,
       [](Lobby& l, A& a) { Active(l, a, false); }},
      {"sprite", "expect sprite PATH ATLAS SPRITE|none", "the image shows that sprite, or none",
       C::Widgets, &Sprite},
      {"color", "expect color PATH #RRGGBB[AA]", "the text's colour (the image's without text)",
       C::Widgets, &Tint},
      {"fill", "expect fill PATH X", "the image's fill is X (within 1e-4)", C::Widgets, &Fill},
      {"slider", "expect slider PATH X", "the slider's value is X (within 1e-4)", C::Widgets,
       &Slider},
      {"toggle", "expect toggle PATH on|off", "the toggle is on, or off", C::Widgets, &Toggle},
      {"input", "expect input PATH TEXT", "the input field holds TEXT", C::Widgets, &Input},
      {"enabled", "expect enabled PATH", "the control takes presses", C::Widgets,
       [](Lobby& l, A& a) { Enabled(l, a, true); }},
      {"disabled", "expect disabled PATH", "the control refuses presses", C::Widgets,
       [](Lobby& l, A& a) { Enabled(l, a, false); }},
      {"code", "expect code PATH TEXT", "the code view shows TEXT", C::Widgets, &Code},
      {"count", "expect count PATH N", "N of its direct children are active", C::Widgets, &Count},
      {"position", "expect position PATH X Y", "its world position (within 0.01)", C::Widgets,
       &Position},
      {"screen", "expect screen SCREEN", "the screen is open", C::Screens,
       [](Lobby& l, A& a) { ScreenOpen(l, a, true); }},
      {"closed", "expect closed SCREEN", "the screen is not open", C::Screens,
       [](Lobby& l, A& a) { ScreenOpen(l, a, false); }},
      {"notice", "expect notice TEXT [COLOR [SIZE]]", "a floating notice (in order, below)",
       C::None, [](Lobby& l, A& a) { NoticeOn(l, a, NoticeLayer::Floating, "notice"); }},
      {"overlay", "expect overlay TEXT [COLOR [SIZE]]", "a match overlay notice", C::None,
       [](Lobby& l, A& a) { NoticeOn(l, a, NoticeLayer::Overlay, "overlay"); }},
      {"notices", "expect notices N", "exactly N floating notices", C::None, &NoticeCount},
      {"no notice", "expect no notice", "no floating notice", C::None, &NoNotice},
      {"dialog", "expect dialog TEXT [CONFIRM CANCEL]", "a dialog with that text (and labels)",
       C::None, &DialogShown},
      {"no dialog", "expect no dialog", "no dialog shown, and none open", C::None, &NoDialog},
      {"journal", "expect journal LINE", "a host call whose line starts with LINE", C::None,
       [](Lobby& l, A& a) { JournalLine(l, a, true); }},
      {"no journal", "expect no journal PREFIX", "no host call starting with PREFIX", C::None,
       [](Lobby& l, A& a) { JournalLine(l, a, false); }},
      {"log", "expect log TEXT", "a log line containing TEXT", C::None,
       [](Lobby& l, A& a) { LogLine(l, a, true); }},
      {"no log", "expect no log TEXT", "no log line containing TEXT", C::None,
       [](Lobby& l, A& a) { LogLine(l, a, false); }},
      {"sent", "expect sent [game|im] MESSAGE [JSON]", "a message with these fields went out",
       C::None, [](Lobby& l, A& a) { Messages(l, a, D::Out, true, true); }},
      {"no sent", "expect no sent [game|im] MESSAGE [JSON]", "no such message went out", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::Out, false, true); }},
      {"nothing sent", "expect nothing sent", "no message went out", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::Out, false, false); }},
      {"received", "expect received [game|im] MESSAGE [JSON]",
       "a message with these fields came in", C::None,
       [](Lobby& l, A& a) { Messages(l, a, D::In, true, true); }},
      {"event", "expect event NAME [VALUE]", "an event fired on the dispatcher (with VALUE)",
       C::None, [](Lobby& l, A& a) { EventFired(l, a, true); }},
      {"no event", "expect no event NAME", "no such event fired", C::None,
       [](Lobby& l, A& a) { EventFired(l, a, false); }},
      {"pref", "expect pref KEY [VALUE]", "a setting written (with VALUE)", C::None,
       &PreferenceWritten},
      {"clipboard", "expect clipboard TEXT", "TEXT copied to the clipboard", C::None,
       &ClipboardWritten},
      {"state", "expect state TEXT", "state shows TEXT (now)", C::None, &StateShows},
      {"error", "expect error TEXT",
       "the line before failed, or an answer since it refused, saying TEXT", C::None, &LineFailed},
  };
  return table;
}

// Compares whole names, so "no" does not find "no notice"; returns null when no row has the name.
const Expectation* FindExpectation(std::string_view name) {
  for (const Expectation& kind : ExpectationTable()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

// Tells whether a word is the whole first word of a longer name. "no" is, because of the space
// after it in "no notice"; "not" is not, because "notice" and "nothing sent" go on with a letter.
bool ExpectationPrefix(std::string_view word) {
  return std::any_of(ExpectationTable().begin(), ExpectationTable().end(),
                     [&](const Expectation& kind) {
                       // The length test also keeps the index below in range: a name equal to the
                       // word has no character after it.
                       return kind.name.size() > word.size() && kind.name.starts_with(word) &&
                              kind.name[word.size()] == ' ';
                     });
}

Outcome commands::Expect(Lobby& lobby, Arguments& args) {
  // A complete name wins over a first word: the second word is read only when the first is no kind
  // by itself, so the arguments of one-word kinds are left alone.
  std::string name = args.Word();
  // "no notice", "nothing sent": a kind of two words.
  if (FindExpectation(name) == nullptr && ExpectationPrefix(name)) name += " " + args.Word();
  // Looked up again because the name may have grown. A wrong second word ends here too, and the
  // error then shows both words.
  const Expectation* kind = FindExpectation(name);
  if (kind == nullptr) throw BadLine("unknown expectation '" + name + "' (help lists them)");
  // The check reads on from the words left after the name, through Arguments made for this row's
  // usage line and not for `expect` as a whole.
  Arguments kindArgs = args.For(kind->usage);
  kind->check(lobby, kindArgs);
  // Reached only if the check did not throw; there is nothing further to report.
  return Outcome{};
}

}  // namespace orbit::lobby
