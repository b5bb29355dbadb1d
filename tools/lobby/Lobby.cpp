// The shell over a host session: runs one line through the command table, keeps the window of
// the last command that acted, and makes the view the printer draws.
#include "Lobby.hpp"

#include <algorithm>

#include "Commands.hpp"
#include "Drawing.hpp"
#include "Recording.hpp"
#include "orbit/common/ResultNames.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit::lobby {

// Walks depth first, visiting a widget before its children; the root itself is not visited. Paths
// join names with "|", so a child Panel holding Item[2] gives "Panel", then "Panel|Item[2]".
// Without withHidden, an inactive widget is skipped together with everything below it.
void WalkWidgets(gui::GameObject root, bool withHidden,
                 const std::function<void(const std::string&, gui::GameObject)>& visit,
                 const std::string& path) {
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    gui::GameObject child = root.Child(i);
    if (!withHidden && !child.ActiveSelf()) continue;
    std::string name = InputSimulator::PathName(child);
    std::string childPath = path.empty() ? name : path + "|" + name;
    visit(childPath, child);
    WalkWidgets(child, withHidden, visit, childPath);
  }
}

// The feed subscription is the last member, so the lists OnFeed fills already exist when it is
// made.
Lobby::Lobby(LobbyOptions options, std::unique_ptr<Link> link)
    : session_(std::move(options), std::move(link)),
      feedSubscription_(session_.Feed().Subscribe<&Lobby::OnFeed>(this)) {
  session_.SetObserver(&recording_);
}

Lobby::~Lobby() = default;

// The refusal is noted whether or not a recorder is set, since the view and `expect error` need it
// too.
void Lobby::Recording::OnInbound(int64_t timeMs, Channel channel, uint16_t id,
                                 std::span<const uint8_t> body) {
  if (lobby_.recorder_ != nullptr) lobby_.recorder_->Inbound(timeMs, channel, id, body);
  lobby_.NoteRefusal(id, body);
}

// An unknown id, a message without a result field, a body that does not decode and a field that is
// missing or not an integer are all passed over silently: only a readable code that is not a
// success counts as a refusal.
void Lobby::NoteRefusal(uint16_t id, std::span<const uint8_t> body) {
  const MessageTableRow* row = FindRow(id);
  if (row == nullptr) return;
  const common::ResultField* result = common::FindResultField(row->entry->name);
  if (result == nullptr) return;
  std::optional<Json> json = DecodeBody(*row->entry, body);
  if (!json) return;
  auto field = json->find(result->field);
  if (field == json->end() || !field->is_number_integer()) return;
  int64_t code = field->get<int64_t>();
  if (result->success(code)) return;
  std::string_view name = result->name(code);
  // A code without a name still gives a line: 7 would read "unnamed code (7)" after the message
  // name.
  refusals_.push_back(std::string(row->entry->name) + ": " +
                      (name.empty() ? std::string("unnamed code") : std::string(name)) + " (" +
                      FormatNumber(code) + ")");
}

void Lobby::Recording::OnHostFrame(int64_t timeMs) {
  if (lobby_.recorder_ != nullptr) lobby_.recorder_->HostFrame(timeMs);
}

// The clock is updated first so that the header carries the current time, and the header is
// written before the session can report any traffic to the recorder.
bool Lobby::Start(std::string& error) {
  session_.UpdateClock();
  if (recorder_ != nullptr) {
    recorder_->Header(session_.Language(), session_.Link().Online(), session_.NowMs());
  }
  return session_.Start(error);
}

// Only commands marked as actions move the mark, get recorded and settle the session. Others, run
// after one, therefore still look at what that action caused.
Outcome Lobby::Execute(std::string_view line) {
  CommandLine words(line);
  std::optional<std::string> name = words.Next();
  // Blank lines and # comments return before lastError_ is touched, so they may stand between a
  // failing line and its `expect error`.
  if (!name || (*name)[0] == '#') return Outcome{};
  const Command* command = FindCommand(*name);
  Outcome outcome;
  if (command != nullptr && command->action) {
    session_.UpdateClock();
    // Takes the notices already in the journal before the mark is set; otherwise they would count
    // as caused by this command.
    CollectNotices();
    mark_ = Mark{session_.Traffic().NextSeq(), notices_.size(), Host().journal.NextSeq(),
                 refusals_.size()};
    cursor_ = mark_.journal;
    // Written before the command runs, so traffic it brings in comes after it in the recording.
    // During a replay nothing is written.
    if (recorder_ != nullptr && !session_.Replaying()) recorder_->Command(session_.NowMs(), line);
  }
  try {
    if (command == nullptr)
      throw BadLine("unknown command '" + *name + "' (help lists the commands)");
    Arguments args(words, command->usage);
    outcome = command->run(*this, args);
  } catch (const Unmet& e) {
    outcome = Outcome{.ok = false, .expectation = true, .error = e.what()};
  } catch (const BadLine& e) {
    outcome = Outcome{.ok = false, .error = e.what()};
  } catch (const std::exception& e) {
    outcome = Outcome{.ok = false, .error = *name + " failed: " + e.what()};
  }
  // Runs after a failed action too, because it may have done part of its work before throwing.
  if (command != nullptr && command->action) session_.Settle();
  if (outcome.quit) session_.Shutdown();
  // `expect error` looks at the line before it, so it leaves that line's error in place.
  CommandLine again(line);
  again.Next();
  if (!(*name == "expect" && again.Next() == "error")) {
    // A line that succeeds clears the error of the one before.
    lastError_ = outcome.ok ? std::string() : outcome.error;
  }
  return outcome;
}

// With a colon, the text before the first one is the screen: "Main:List|Item[2]" looks for
// List|Item[2] on Main alone. Without one, the shown screens are searched from the last to the
// first, and the first hit wins when several hold the same path.
Lobby::Target Lobby::Resolve(std::string_view arg) const {
  size_t colon = arg.find(':');
  if (colon != std::string_view::npos) {
    Target target{std::string(arg.substr(0, colon)), std::string(arg.substr(colon + 1))};
    if (Host().gui.ScreenRoot(target.screen).IsNil()) {
      throw BadLine("screen '" + target.screen + "' is not open");
    }
    if (Host().input.Find(target.screen, target.path).IsNil()) {
      throw BadLine("no widget '" + target.path + "' on " + target.screen + " (tree " +
                    target.screen + " lists them)");
    }
    return target;
  }
  std::vector<std::string> shown = Host().gui.ShownScreens();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (!Host().input.Find(*it, arg).IsNil()) return Target{*it, std::string(arg)};
  }
  throw BadLine("no widget '" + std::string(arg) + "' on the open screens" +
                (shown.empty() ? " (none is open)" : " (tree lists them)"));
}

std::vector<Lobby::Target> Lobby::Showing(std::string_view text, bool exact) {
  host::ChangeFeed& feed = session_.Feed();
  // Brings the snapshots up to date before they are searched. OnFeed keeps what this publishes, so
  // the next view still shows it.
  feed.Publish();
  std::vector<std::string> screens;
  // Inserting at the front reverses the feed's bottom to top order.
  feed.ForEachScreen([&](std::string_view id) { screens.emplace(screens.begin(), id); });
  std::vector<Target> found;
  for (const std::string& id : screens) {
    feed.ForEachWidget(id, [&](const host::WidgetSnapshot& widget) {
      if (!widget.shown) return;
      for (const std::string* shown : {&widget.plain, &widget.input}) {
        // An empty text matches nothing as a substring, though an exact search for it finds
        // widgets whose text or input is empty. Returning at the first match lists a widget once
        // even when both fields match.
        if (exact ? *shown == text : !text.empty() && shown->find(text) != std::string::npos) {
          found.push_back({id, widget.path});
          return;
        }
      }
    });
  }
  return found;
}

// A path takes precedence; the shown text is tried only when Resolve finds nothing.
Lobby::Target Lobby::ResolveControl(std::string_view arg) {
  try {
    return Resolve(arg);
  } catch (const BadLine&) {
    std::vector<Target> controls;
    for (const Target& target : Showing(arg, true)) {
      // The widget itself, or the nearest widget above it that takes presses.
      for (std::string path = target.path;; path.resize(path.rfind('|'))) {
        gui::GameObject object = Host().input.Find(target.screen, path);
        if (object.Has(gui::ComponentKind::Button) || object.Has(gui::ComponentKind::Toggle)) {
          Target control{target.screen, path};
          // Two matching labels inside one button lead to the same control, which must not make
          // the text ambiguous.
          if (std::none_of(controls.begin(), controls.end(),
                           [&](const Target& t) { return t.Label() == control.Label(); })) {
            controls.push_back(control);
          }
          break;
        }
        // From "Shop|Item[2]|Label" the walk goes to "Shop|Item[2]", then "Shop". It has to stop
        // there, as with no "|" left rfind would hand resize a huge length.
        if (path.find('|') == std::string::npos) break;
      }
    }
    if (controls.size() == 1) return controls[0];
    // Rethrows Resolve's own error, which names what was not found as a path.
    if (controls.empty()) throw;
    std::string names;
    for (const Target& t : controls) names += (names.empty() ? " " : ", ") + t.Label();
    throw BadLine(Quoted(arg) + " is shown by " + FormatNumber(controls.size()) +
                  " controls:" + names);
  }
}

// Each later record overwrites the reason, so the newest one remains; the general text stands when
// none was journaled.
std::string Lobby::LastInputRefusal(uint64_t fromSeq) const {
  std::string why = "the host refused it";
  Host().journal.ForEachSince<RefusalRecord>(
      fromSeq, [&](const RefusalRecord& refusal, uint64_t) { why = refusal.Text(); });
  return why;
}

// Safe to call repeatedly: noticesSeen_ moves past each record taken. The list only grows, so the
// positions held in mark_ and noticesViewed_ stay valid.
void Lobby::CollectNotices() {
  // The journal's numbers go on across a restarted client, so one mark serves every host.
  Host().journal.ForEachSince<NoticeRecord>(noticesSeen_, [&](const NoticeRecord& notice,
                                                              uint64_t seq) {
    notices_.push_back({notice.text, notice.color.ToHex(), notice.layer == NoticeLayer::Overlay});
    noticesSeen_ = seq + 1;
  });
}

// The span points into notices_, so it must not be kept across a call that may collect more.
std::span<const Notice> Lobby::NoticesSinceMark() {
  CollectNotices();
  return std::span<const Notice>(notices_).subspan(mark_.notices);
}

// Gathers changes between views for TakeView to hand out. Closed screens are handled before opened
// ones, so a screen that closes and reopens in one change is reported closed and then drawn whole.
void Lobby::OnFeed(const host::FeedChange& change) {
  for (std::string_view id : change.closed) {
    // A screen that closes before it was ever drawn is not reported.
    if (auto it = drawn_.find(id); it != drawn_.end()) {
      drawn_.erase(it);
      closed_.emplace_back(id);
    }
  }
  for (std::string_view id : change.opened) {
    if (auto it = drawn_.find(id); it != drawn_.end()) drawn_.erase(it);  // opened anew: whole
  }
  for (const host::WidgetSnapshot* widget : change.widgets) {
    if (!drawn_.contains(widget->screen)) continue;  // drawn whole at the next view
    auto same = std::find_if(changes_.begin(), changes_.end(), [&](const View::Change& c) {
      return c.screen == widget->screen && c.widget.path == widget->path;
    });
    if (same != changes_.end()) {
      // Several changes to one widget become a single entry with its latest state, kept at its
      // first position.
      same->widget = *widget;
    } else {
      changes_.push_back({std::string(widget->screen), *widget});
    }
  }
  for (const host::RemovedWidget& removed : change.removed) {
    if (drawn_.contains(removed.screen)) {
      gone_.push_back(std::string(removed.screen) + ":" + removed.path);
    }
  }
  // Journal records alone (a log line) draw nothing.
  if (!change.opened.empty() || !change.closed.empty() || !change.widgets.empty() ||
      !change.removed.empty()) {
    changedSinceView_ = true;
  }
}

// Only notes the request; the next TakeView draws the screens. Repeated calls add up.
void Lobby::DrawWhole(std::span<const std::string> screens) {
  if (!screens.empty()) {
    redraw_.insert(screens.begin(), screens.end());
    return;
  }
  session_.Feed().ForEachScreen([&](std::string_view id) { redraw_.emplace(id); });
}

// Empties what has gathered since the last view, so each change is handed out once. Publishing
// comes first because it runs OnFeed, which fills the lists read below.
View Lobby::TakeView() {
  session_.Feed().Publish();  // what changed since the last host frame
  CollectNotices();
  View view;
  const host::ChangeFeed& feed = session_.Feed();
  feed.ForEachScreen([&](std::string_view id) {
    if (drawn_.contains(id) && !redraw_.contains(id)) return;
    View::Screen& screen = view.screens.emplace_back();
    screen.id = id;
    feed.ForEachWidget(id, [&](const host::WidgetSnapshot& widget) {
      if (!widget.shown) return;
      screen.widgets.push_back(widget);
      // Two spaces for each level: a widget at depth 3 is indented by six.
      screen.tree.append(2 * Depth(widget), ' ');
      screen.tree += WidgetLine(widget, DrawStyle{.raw = true});
      screen.tree += '\n';
    });
    drawn_.emplace(id);
  });
  redraw_.clear();
  for (View::Change& change : changes_) {
    // A screen drawn whole in this view already shows the change, and one that has closed since
    // has nowhere to show it.
    bool whole = std::any_of(view.screens.begin(), view.screens.end(),
                             [&](const View::Screen& s) { return s.id == change.screen; });
    if (!whole && drawn_.contains(change.screen)) view.changed.push_back(std::move(change));
  }
  changes_.clear();
  view.gone.swap(gone_);
  view.closed.swap(closed_);
  changedSinceView_ = false;
  // Unlike the lists, an open dialog is repeated in every view until it closes.
  if (const HeadlessGuiManager::Dialog* dialog = Host().gui.CurrentDialog()) {
    view.dialog = dialog->content + " (" + dialog->confirmText + " / " + dialog->cancelText + ")";
  }
  // Counts forward instead of clearing the list, since NoticesSinceMark still reads from it; the
  // refusals below work the same way.
  for (; noticesViewed_ < notices_.size(); ++noticesViewed_) {
    view.notices.push_back(notices_[noticesViewed_]);
  }
  view.events.swap(events_);
  for (; refusalsViewed_ < refusals_.size(); ++refusalsViewed_) {
    view.refusals.push_back(refusals_[refusalsViewed_]);
  }
  return view;
}

std::string Lobby::Snapshot() {
  return "language " + std::string(Language()) + "\n" + Host().gui.Render() +
         StateText(*this, false);
}

// Joins the client's screens with the host's prefabs, adding a prefab only when its id is not
// there yet.
std::vector<std::string> Lobby::ScreenIds() const {
  std::vector<std::string> ids = Client().ui.ScreenIds();
  for (const std::string& id : Host().gui.Prefabs().Ids()) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each widget gives two entries, such as "List" and "Main:List". Widgets under a hidden parent are
// left out, and a widget needs just one of the given kinds.
std::vector<std::string> Lobby::WidgetPaths(std::initializer_list<gui::ComponentKind> kinds) const {
  std::vector<std::string> paths;
  for (const std::string& id : Host().gui.ShownScreens()) {
    WalkWidgets(
        Host().gui.ScreenRoot(id), false, [&](const std::string& path, gui::GameObject object) {
          if (kinds.size() > 0 &&
              std::none_of(kinds.begin(), kinds.end(), [&](auto k) { return object.Has(k); })) {
            return;
          }
          paths.push_back(path);
          paths.push_back(id + ":" + path);
        });
  }
  return paths;
}

}  // namespace orbit::lobby
