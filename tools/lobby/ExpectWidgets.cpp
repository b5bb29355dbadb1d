// The expectations that read what a widget shows now (WidgetState), and the screens open.
#include <cmath>

#include "Commands.hpp"
#include "WidgetState.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

namespace {

// The widget checks take PATH as their first word, resolve it and read the widget once into a
// Read, then parse what is expected and compare it with that one reading. Most also make sure that
// the widget has the component in question before they compare its field. Fail throws Unmet with
// the widget's label, the expected and the found value; an argument of the wrong form is reported
// through Arguments. ScreenOpen reads no widget and asks the GUI manager. The journal is not
// involved, so these checks neither depend on the order of ordered lines nor change it.
constexpr float kValueTolerance = 1e-4f;
// Applied to x and y separately, not to the distance between the points.
constexpr float kPositionTolerance = 0.01f;

using gui::ComponentKind;

// The widget a check reads, with its label for the messages.
struct Read {
  Lobby::Target target;
  WidgetState state;
};

// Takes the next word as the path, so it must run before a check reads its other arguments.
Read ReadArgument(Lobby& lobby, Arguments& args) {
  Lobby::Target target = lobby.Resolve(args.Word());
  return Read{target, ReadWidget(lobby, target)};
}

// Never returns, which callers rely on: Text dereferences its pointer right after a null test that
// ends here.
[[noreturn]] void Fail(const Read& read, std::string_view expected, std::string_view found) {
  throw Unmet("expected " + read.target.Label() + " " + std::string(expected) + ", " +
              std::string(found));
}

// Run before a field is compared, so that a widget without the component fails for that reason and
// not over a field that means nothing for it.
void Need(const Read& read, ComponentKind kind, std::string_view expected) {
  if (!read.state.snap.Has(kind)) {
    Fail(read, expected, "it has no " + std::string(gui::ComponentKindName(kind)));
  }
}

float NumberArgument(Arguments& args) {
  std::string text = args.Word();
  float value = 0;
  if (!ParseNumber(text, value) || !std::isfinite(value)) {
    // NaN must not get through: each "difference > tolerance" test is false for it, so a check
    // against NaN would pass for every widget.
    args.Bad("expected a number, got '" + text + "'");
  }
  return value;
}

// The pointer to member picks which flag is read, and the two words serve for both halves of the
// message: want true with the flag off gives "visible, it is hidden".
void Flag(Lobby& lobby, Arguments& args, bool want, std::string_view yes, std::string_view no,
          bool host::WidgetSnapshot::*field) {
  Read read = ReadArgument(lobby, args);
  args.End();
  bool actual = read.state.snap.*field;
  if (actual != want) Fail(read, want ? yes : no, "it is " + std::string(actual ? yes : no));
}

// The value of one component (fill, slider) within kValueTolerance.
void Value(Lobby& lobby, Arguments& args, ComponentKind kind, float host::WidgetSnapshot::*field,
           std::string_view what) {
  Read read = ReadArgument(lobby, args);
  float want = NumberArgument(args);
  args.End();
  std::string expected = std::string(what) + " " + FormatNumber(want);
  Need(read, kind, expected);
  float actual = read.state.snap.*field;
  // For a wanted 0.5, a value of 0.50005 passes and 0.5002 fails.
  if (std::fabs(actual - want) > kValueTolerance)
    Fail(read, expected, "it is " + FormatNumber(actual));
}

// A text of the widget's, exactly.
void Exact(const Read& read, Arguments& args, ComponentKind kind, const std::string& actual,
           std::string_view what) {
  // The rest of the line is the wanted text, so it may hold spaces; PATH has to be consumed by
  // now.
  std::string want = args.Rest();
  std::string expected = std::string(what) + " " + Quoted(want);
  Need(read, kind, expected);
  if (actual != want) Fail(read, expected, "found " + Quoted(actual));
}

}  // namespace

void checks::Text(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  std::string want = args.Rest();
  std::string expected = "text " + Quoted(want);
  // The text as the player reads it (its rich-text tags rendered), or the raw text when TEXT
  // names tags itself; an input field's text counts as the widget's text.
  const host::WidgetSnapshot& snap = read.state.snap;
  // One "<" anywhere switches to the raw text: "<b>Hi</b>" is compared with snap.text, "Hi" with
  // snap.plain. A widget with both a text and an input field is judged by its text.
  bool raw = want.find('<') != std::string::npos;
  const std::string* actual = snap.Has(ComponentKind::Text)         ? raw ? &snap.text : &snap.plain
                              : snap.Has(ComponentKind::InputField) ? &snap.input
                                                                    : nullptr;
  if (actual == nullptr) Fail(read, expected, "it has no text");
  if (*actual != want) {
    // The raw text is added only if the plain one was compared and tags made them differ.
    Fail(read, expected,
         "found " + Quoted(*actual) +
             (actual == &snap.plain && snap.text != snap.plain ? " (raw " + Quoted(snap.text) + ")"
                                                               : ""));
  }
}

void checks::Shown(Lobby& lobby, Arguments& args, bool want) {
  Flag(lobby, args, want, "visible", "hidden", &host::WidgetSnapshot::shown);
}

// Reads the widget's own flag, so a widget can be active and still hidden, through a parent or its
// screen.
void checks::Active(Lobby& lobby, Arguments& args, bool want) {
  Flag(lobby, args, want, "active", "inactive", &host::WidgetSnapshot::active);
}

// Does not go through Flag, because the enabled flag is judged only on a widget with a control.
void checks::Enabled(Lobby& lobby, Arguments& args, bool want) {
  Read read = ReadArgument(lobby, args);
  args.End();
  std::string_view expected = want ? "enabled" : "disabled";
  if (!read.state.snap.Has(ComponentKind::Button) && !read.state.snap.Has(ComponentKind::Toggle) &&
      !read.state.snap.Has(ComponentKind::Slider) &&
      !read.state.snap.Has(ComponentKind::InputField)) {
    Fail(read, expected, "it has no control (button, toggle, slider or input field)");
  }
  if (read.state.snap.enabled != want) {
    Fail(read, expected, read.state.snap.enabled ? "it is enabled" : "it is disabled");
  }
}

void checks::Sprite(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  std::string atlas = args.Word();
  std::optional<std::string> sprite;
  // "none" stands alone; an atlas name must be followed by a sprite name.
  if (atlas != "none") sprite = args.Word();
  args.End();
  std::string expected = sprite ? "sprite " + atlas + " " + *sprite : "sprite none";
  Need(read, ComponentKind::Image, expected);
  const gui::SpriteName* actual = read.state.snap.sprite;
  std::string found =
      actual == nullptr ? "it has none" : "it has " + actual->atlas + " " + actual->sprite;
  // Two cases: a named sprite needs an image that has one and agrees in both atlas and sprite,
  // while "none" needs the image to have no sprite at all.
  if (sprite ? actual == nullptr || !actual->Is(atlas, *sprite) : actual != nullptr) {
    Fail(read, expected, found);
  }
}

// Accepts a text or an image, since the snapshot has a single colour for both.
void checks::Tint(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  std::string want = ColorArgument(args, args.Word());
  args.End();
  if (!read.state.snap.Has(ComponentKind::Text) && !read.state.snap.Has(ComponentKind::Image)) {
    Fail(read, "colour " + want, "it has no text or image");
  }
  if (!ColorIs(read.state.snap.color, want)) {
    Fail(read, "colour " + want, "it is " + read.state.snap.color.ToHex());
  }
}

void checks::Fill(Lobby& lobby, Arguments& args) {
  Value(lobby, args, ComponentKind::Image, &host::WidgetSnapshot::fill, "fill");
}

void checks::Slider(Lobby& lobby, Arguments& args) {
  Value(lobby, args, ComponentKind::Slider, &host::WidgetSnapshot::slider, "slider");
}

void checks::Toggle(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  std::string want = args.Word();
  args.End();
  // Without this a typo would count as "off", because the comparison below only asks whether the
  // word is "on".
  if (want != "on" && want != "off") args.Bad("expected on or off, got '" + want + "'");
  Need(read, ComponentKind::Toggle, "toggle " + want);
  if (read.state.snap.toggle != (want == "on")) {
    Fail(read, "toggle " + want, read.state.snap.toggle ? "it is on" : "it is off");
  }
}

// Stricter than Text: the widget must have an input field, and a text component does not stand in
// for it.
void checks::Input(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  Exact(read, args, ComponentKind::InputField, read.state.snap.input, "input");
}

// The code comes from the WidgetState itself, not from its snapshot as the other texts do.
void checks::Code(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  Exact(read, args, ComponentKind::BarcodeCam, read.state.code, "code");
}

void checks::Count(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  std::string text = args.Word();
  args.End();
  int64_t want = args.Number(text, 0, INT32_MAX, "a count");
  // Compared as signed 64-bit, the type of the parsed count.
  if (static_cast<int64_t>(read.state.shownChildren) != want) {
    Fail(read, "to show " + FormatNumber(want) + " children",
         "it shows " + FormatNumber(read.state.shownChildren));
  }
}

void checks::Position(Lobby& lobby, Arguments& args) {
  Read read = ReadArgument(lobby, args);
  float x = NumberArgument(args);
  float y = NumberArgument(args);
  args.End();
  // Only x and y are compared; z is ignored.
  gui::Vec3 at = read.state.snap.position;
  if (std::fabs(at.x - x) > kPositionTolerance || std::fabs(at.y - y) > kPositionTolerance) {
    Fail(read, "at " + FormatNumber(x) + " " + FormatNumber(y),
         "it is at " + FormatNumber(at.x) + " " + FormatNumber(at.y));
  }
}

void checks::ScreenOpen(Lobby& lobby, Arguments& args, bool want) {
  std::string id = args.Word();
  args.End();
  // One test serves both forms: the line passes when being open agrees with want.
  if (lobby.Host().gui.IsShown(id) == want) return;
  std::string open;
  // Each name brings its own leading space, so the message reads "open: A B", or "open: none" when
  // the list is empty.
  for (const std::string& s : lobby.Host().gui.ShownScreens()) open += " " + s;
  throw Unmet("expected screen " + id + (want ? " open" : " closed") +
              "; open:" + (open.empty() ? " none" : open));
}

}  // namespace orbit::lobby
