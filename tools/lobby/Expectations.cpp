// `expect`: the expectation table and each kind's check.
#include <algorithm>

#include "Commands.hpp"
#include "orbit/platform/gui/InputField.hpp"
#include "orbit/platform/gui/Text.hpp"

namespace orbit::lobby {

namespace {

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

gui::GameObject Widget(Lobby& lobby, const Lobby::Target& target) {
  return lobby.Host().input.Find(target.screen, target.path);
}

void Text(Lobby& lobby, Arguments& args) {
  Lobby::Target target = lobby.Resolve(args.Word());
  std::string text = args.Rest();
  gui::GameObject object = Widget(lobby, target);
  std::string_view actual;
  if (object.Has(gui::ComponentKind::Text)) {
    actual = object.Get<gui::Text>().GetText();
  } else if (object.Has(gui::ComponentKind::InputField)) {
    actual = object.Get<gui::InputField>().GetText();
  } else {
    throw Unmet("expected text " + Quoted(text) + " at " + target.Label() + ", which has no text");
  }
  if (actual != text) {
    throw Unmet("expected text " + Quoted(text) + " at " + target.Label() + ", found " +
                Quoted(actual));
  }
}

void Shown(Lobby& lobby, Arguments& args, bool want) {
  Lobby::Target target = lobby.Resolve(args.Word());
  args.End();
  bool visible =
      Widget(lobby, target).ActiveInHierarchy() && lobby.Host().gui.IsShown(target.screen);
  if (visible != want) {
    throw Unmet("expected " + target.Label() + (want ? " visible" : " hidden") + ", it is " +
                (visible ? "visible" : "hidden"));
  }
}

void ScreenOpen(Lobby& lobby, Arguments& args, bool want) {
  std::string id = args.Word();
  args.End();
  if (lobby.Host().gui.IsShown(id) == want) return;
  std::string open;
  for (const std::string& s : lobby.Host().gui.ShownScreens()) open += " " + s;
  throw Unmet("expected screen " + id + (want ? " open" : " closed") +
              "; open:" + (open.empty() ? " none" : open));
}

void FloatingNotice(Lobby& lobby, Arguments& args) {
  std::string text = args.Word();
  std::optional<std::string> color = args.Optional();
  args.End();
  std::string seen;
  for (const Notice& notice : lobby.NoticesSinceMark()) {
    if (notice.text == text && (!color || notice.color == ColorArgument(*color))) return;
    seen += (seen.empty() ? " " : ", ") + Quoted(notice.text) + " " + notice.color;
  }
  throw Unmet("expected notice " + Quoted(text) + (color ? " " + ColorArgument(*color) : "") +
              " since the last action; " + (seen.empty() ? "there was none" : "shown:" + seen));
}

void Dialog(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  const HeadlessGuiManager::Dialog* dialog = lobby.Host().gui.CurrentDialog();
  if (dialog != nullptr && dialog->content == text) return;
  throw Unmet("expected dialog " + Quoted(text) + ", " +
              (dialog == nullptr ? "none is open" : "found " + Quoted(dialog->content)));
}

void StateShows(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  std::string state = StateText(lobby);
  if (state.find(text) != std::string::npos) return;
  std::replace(state.begin(), state.end(), '\n', ' ');
  throw Unmet("expected the state to show " + Quoted(text) + "; it shows: " + state);
}

void Traffic(Lobby& lobby, Arguments& args, Direction direction) {
  std::string_view what = direction == Direction::Out ? "sent" : "received";
  std::string name = args.Word();
  std::optional<std::string> jsonText = args.OptionalRest();
  std::string error;
  const MessageTableRow* row = FindMessage(name, error);
  if (row == nullptr) throw BadLine(error);
  Json expected = jsonText ? ParseJsonArgument(*jsonText) : Json::object();
  std::string seen;
  const host::TrafficHistory& traffic = lobby.Session().Traffic();
  for (size_t i = traffic.IndexOf(lobby.TrafficMark()); i < traffic.Size(); ++i) {
    const TrafficEntry& entry = traffic[i];
    if (entry.direction != direction) continue;
    if (entry.id == ToWire(row->id)) {
      std::optional<Json> actual = DecodeBody(*row->entry, entry.body);
      if (actual && JsonContains(*actual, expected)) return;
    }
    seen += "\n  " + DescribeEntry(entry);
  }
  throw Unmet("expected " + std::string(row->name) + " " + std::string(what) + " " +
              expected.dump() + " since the last action; " +
              (seen.empty() ? "there was none" : "there were:" + seen));
}

void LineFailed(Lobby& lobby, Arguments& args) {
  std::string text = args.Rest();
  const std::string& last = lobby.LastError();
  if (!last.empty() && last.find(text) != std::string::npos) return;
  throw Unmet("expected the line before to fail with " + Quoted(text) + ", " +
              (last.empty() ? "it did not fail" : "it said " + Quoted(last)));
}

}  // namespace

const std::vector<Expectation>& ExpectationTable() {
  using C = Completion;
  static const std::vector<Expectation> table{
      {"text", "expect text PATH TEXT", "the widget's (or input field's) text is TEXT exactly",
       C::Widgets, &Text},
      {"visible", "expect visible PATH", "the widget is shown on a shown screen", C::Widgets,
       [](Lobby& l, Arguments& a) { Shown(l, a, true); }},
      {"hidden", "expect hidden PATH", "the widget is not shown", C::Widgets,
       [](Lobby& l, Arguments& a) { Shown(l, a, false); }},
      {"screen", "expect screen SCREEN", "the screen is open", C::Screens,
       [](Lobby& l, Arguments& a) { ScreenOpen(l, a, true); }},
      {"closed", "expect closed SCREEN", "the screen is not open", C::Screens,
       [](Lobby& l, Arguments& a) { ScreenOpen(l, a, false); }},
      {"notice", "expect notice TEXT [white|red|#RRGGBB]",
       "a floating notice appeared since the last action", C::None, &FloatingNotice},
      {"dialog", "expect dialog TEXT", "the dialog on top says TEXT", C::None, &Dialog},
      {"sent", "expect sent MESSAGE [JSON]", "a message with these fields went out", C::None,
       [](Lobby& l, Arguments& a) { Traffic(l, a, Direction::Out); }},
      {"received", "expect received MESSAGE [JSON]", "a message with these fields came in", C::None,
       [](Lobby& l, Arguments& a) { Traffic(l, a, Direction::In); }},
      {"state", "expect state TEXT", "state shows TEXT", C::None, &StateShows},
      {"error", "expect error TEXT", "the line before failed saying TEXT", C::None, &LineFailed},
  };
  return table;
}

const Expectation* FindExpectation(std::string_view name) {
  for (const Expectation& kind : ExpectationTable()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

Outcome commands::Expect(Lobby& lobby, Arguments& args) {
  std::string name = args.Word();
  const Expectation* kind = FindExpectation(name);
  if (kind == nullptr) throw BadLine("unknown expectation '" + name + "' (help lists them)");
  Arguments kindArgs = args.For(kind->usage);
  kind->check(lobby, kindArgs);
  return Outcome{};
}

}  // namespace orbit::lobby
