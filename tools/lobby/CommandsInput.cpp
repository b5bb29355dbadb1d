// The commands that act on screens as the user would: open and close them, press, toggle, slide
// and type, answer the dialog, move the clock.
#include <algorithm>

#include "Commands.hpp"
#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit::lobby {

namespace {

// One hour in milliseconds (60 * 60 * 1000), the most a single tick may move the clock; a longer
// jump takes several ticks.
constexpr int64_t kLongestTickMs = 3600000;

// An input the simulator refused, with its typed reason.
Outcome Done(Lobby& lobby, bool done, uint64_t fromSeq) {
  // The refusal is looked up from fromSeq on, so callers must read the journal's next number
  // before they make the input.
  if (!done) throw BadLine(lobby.LastInputRefusal(fromSeq));
  return Drawn();
}

}  // namespace

Outcome commands::Open(Lobby& lobby, Arguments& args) {
  std::string id = args.Word();
  std::optional<std::string> layer = args.Optional();
  args.End();
  if (layer && *layer != "top") args.Bad("expected 'top' or nothing");
  std::vector<std::string> known = lobby.ScreenIds();
  // The id is checked against the known screens first, so a mistyped name gets its own message and
  // never reaches the client.
  if (std::find(known.begin(), known.end(), id) == known.end()) {
    throw BadLine("unknown screen '" + id + "' (screens lists them)");
  }
  // The log's length before the opening. Only if the log has grown by the time the opening fails
  // is its last line quoted as the reason; otherwise an older, unrelated line could be blamed.
  size_t logFrom = lobby.Host().log.Lines().size();
  if (layer) {
    lobby.Client().ui.OpenTopUI(id);
  } else {
    lobby.Client().ui.Open(id);
  }
  // Neither way of opening reports a result that is used here, so what counts is whether the
  // screen is shown afterwards.
  if (!lobby.Host().gui.IsShown(id)) {
    const auto& lines = lobby.Host().log.Lines();
    throw BadLine("screen " + id + " did not open" +
                  (lines.size() > logFrom ? ": " + lines.back() : std::string()));
  }
  return Drawn();
}

Outcome commands::Close(Lobby& lobby, Arguments& args) {
  std::optional<std::string> id = args.Optional();
  args.End();
  std::vector<std::string> shown = lobby.Host().gui.ShownScreens();
  if (!id) {
    if (shown.empty()) throw BadLine("no screen is open");
    // Without a name the topmost screen is closed, which is the last in the list.
    id = shown.back();
  }
  if (std::find(shown.begin(), shown.end(), *id) == shown.end()) {
    throw BadLine("screen '" + *id + "' is not open");
  }
  // The screen's own close, as its close button would call it (the settings save theirs).
  if (UIBase* screen = lobby.Client().ui.Find(*id)) {
    screen->Close();
  } else {
    // An open screen for which Find gives no controller is closed through the UI manager instead.
    lobby.Client().ui.Close(*id);
  }
  return Drawn();
}

Outcome commands::Remove(Lobby& lobby, Arguments& args) {
  std::string id = args.Word();
  args.End();
  // Having a tree is enough, so a screen that is closed but still built can be removed too.
  if (lobby.Host().gui.ScreenRoot(id).IsNil()) throw BadLine("screen '" + id + "' has no tree");
  lobby.Host().gui.RemoveUI(id);
  return Drawn();
}

Outcome commands::Click(Lobby& lobby, Arguments& args) {
  std::string arg = args.Word();
  args.End();
  Lobby::Target target = lobby.ResolveControl(arg);
  // Read in its own statement, because the click already runs while the arguments of Done are
  // evaluated. A number taken after it would miss the refusal that the click itself wrote.
  uint64_t from = lobby.Host().journal.NextSeq();
  return Done(lobby, lobby.Host().input.Click(target.screen, target.path), from);
}

Outcome commands::Toggle(Lobby& lobby, Arguments& args) {
  std::string arg = args.Word();
  std::optional<std::string> state = args.Optional();
  args.End();
  if (state && *state != "on" && *state != "off") {
    args.Bad("expected on or off, got '" + *state + "'");
  }
  Lobby::Target target = lobby.Resolve(arg);
  InputSimulator& input = lobby.Host().input;
  uint64_t from = lobby.Host().journal.NextSeq();
  // With a state given the toggle is put into that state, so repeating the command changes nothing
  // more; without one it is clicked.
  if (state) return Done(lobby, input.SetToggle(target.screen, target.path, *state == "on"), from);
  // The click command uses the same Click, so without this test a plain button named here would be
  // pressed.
  if (!input.Find(target.screen, target.path).Has(gui::ComponentKind::Toggle)) {
    throw BadLine(arg + " has no toggle");
  }
  return Done(lobby, input.Click(target.screen, target.path), from);
}

Outcome commands::Slide(Lobby& lobby, Arguments& args) {
  std::string arg = args.Word();
  std::string valueText = args.Word();
  args.End();
  float value = 0;
  // Only the form of the number is checked here; the slider's own range plays no part in this
  // test.
  if (!ParseNumber(valueText, value)) args.Bad("expected a number, got '" + valueText + "'");
  Lobby::Target target = lobby.Resolve(arg);
  uint64_t from = lobby.Host().journal.NextSeq();
  return Done(lobby, lobby.Host().input.SetSlider(target.screen, target.path, value), from);
}

Outcome commands::Type(Lobby& lobby, Arguments& args) {
  std::string arg = args.Word();
  // The target is the first word and all that follows is the text, so the target has to be read
  // first.
  std::string text = args.Rest();
  Lobby::Target target = lobby.Resolve(arg);
  uint64_t from = lobby.Host().journal.NextSeq();
  return Done(lobby, lobby.Host().input.Type(target.screen, target.path, text), from);
}

Outcome commands::Confirm(Lobby& lobby, Arguments& args) {
  args.End();
  // A false answer is reported as no dialog being open, and cancel treats its own answer in the
  // same way.
  if (!lobby.Host().input.ConfirmDialog()) throw BadLine("no dialog is open");
  return Drawn();
}

Outcome commands::Cancel(Lobby& lobby, Arguments& args) {
  args.End();
  if (!lobby.Host().input.CancelDialog()) throw BadLine("no dialog is open");
  return Drawn();
}

Outcome commands::Tick(Lobby& lobby, Arguments& args) {
  std::string text = args.Word();
  args.End();
  lobby.Session().Advance(args.Number(text, 0, kLongestTickMs, "milliseconds"));
  return Drawn();
}

}  // namespace orbit::lobby
