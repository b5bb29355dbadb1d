/*
 * Finds what changed on the shown screens by walking each widget tree against the entries kept
 * from the last publish, and fires the differences as one FeedChange. Publish tries Compare first,
 * which updates entries in place while the tree keeps its shape, and falls back to Rebuild when it
 * does not. Both only mark entries as changed; Publish collects the marks once the walks are done.
 * Until Attach has given it a host, Publish does nothing.
 */
#include "orbit/host/ChangeFeed.hpp"

#include <unordered_map>

#include "orbit/platform/headless/InputSimulator.hpp"

namespace orbit::host {

namespace {

// Handles that share an index but differ in generation get different keys: index 5, generation 2
// gives 8589934597.
uint64_t HandleKey(uint32_t index, uint32_t generation) {
  return (static_cast<uint64_t>(generation) << 32) | index;
}

}  // namespace

ChangeFeed::ChangeFeed() = default;

void ChangeFeed::Attach(HeadlessHost& host) {
  // The last host's nodes are gone with its scene: what it showed closes, and what the new
  // host shows opens afresh at the next publish.
  for (const auto& screen : screens_) {
    // The stored id is a view into the Screen, which is never erased, so it still holds at the
    // next publish.
    if (screen->shown) restartClosed_.push_back(screen->id);
    screen->shown = false;
    screen->entries.clear();
  }
  order_.clear();
  host_ = &host;
  log_.host = &host;
  // Only moves forward, so records the host journalled before being attached are not reported.
  nextSeq_ = std::max(nextSeq_, host.journal.NextSeq());
}

ChangeFeed::Screen& ChangeFeed::ScreenOf(std::string_view id) {
  for (const auto& screen : screens_) {
    if (screen->id == id) return *screen;
  }
  screens_.push_back(std::make_unique<Screen>());
  screens_.back()->id = std::string(id);
  return *screens_.back();
}

void ChangeFeed::Publish() {
  if (host_ == nullptr) return;
  opened_.clear();
  closed_.clear();
  widgets_.clear();
  removed_.clear();
  order_.clear();
  // closed_ was just emptied, so the swap also empties restartClosed_ and each restart closing is
  // reported once.
  closed_.swap(restartClosed_);
  for (const auto& screen : screens_) screen->seen = false;
  host_->gui.ForEachShownScreen([&](std::string_view id, gui::GameObject root) {
    Screen& screen = ScreenOf(id);
    if (screen.seen) return;  // one tree per id
    screen.seen = true;
    order_.push_back(&screen);
    if (!screen.shown) {
      screen.shown = true;
      opened_.push_back(screen.id);
      Rebuild(screen, root);
    } else if (!Compare(screen, root)) {
      // Compare may have stopped halfway; the changed marks it left are carried over by Rebuild.
      Rebuild(screen, root);
    }
  });
  for (const auto& screen : screens_) {
    if (!screen->shown || screen->seen) continue;
    screen->shown = false;
    // A closed screen's widgets are dropped without entering removed_; its closing stands for them
    // all.
    screen->entries.clear();
    closed_.push_back(screen->id);
  }
  // Pointers to snapshots are taken only now, when the entries have stopped growing; earlier ones
  // could dangle after a reallocation.
  for (Screen* screen : order_) {
    for (Entry& entry : screen->entries) {
      if (!entry.changed) continue;
      entry.changed = false;
      widgets_.push_back(&entry.snap);
    }
  }

  const HostJournal& journal = host_->journal;
  uint64_t fromSeq = nextSeq_;
  uint64_t toSeq = journal.NextSeq();
  nextSeq_ = std::max(nextSeq_, toSeq);
  // Records are in ascending order, so the last one tells whether there is anything from fromSeq
  // on.
  bool records = !journal.Records().empty() && journal.Records().back().seq >= fromSeq;
  if (opened_.empty() && closed_.empty() && widgets_.empty() && removed_.empty() && !records)
    return;
  // The change views this object's own buffers, so a subscriber must not call Publish while
  // handling it: that would clear them.
  FeedChange change{++serial_, opened_, closed_, widgets_, removed_, &journal, fromSeq, toSeq};
  dispatcher_.Fire(kChanged, change);
}

bool ChangeFeed::Compare(Screen& screen, gui::GameObject root) {
  gui::GameObject parent = root.Parent();
  size_t cursor = 0;
  // The walk alone misses nodes lost at the end: with five entries and four nodes it succeeds with
  // the cursor at 4, and only the size check fails.
  return Compare(screen, root, 0, parent.IsNil() || parent.ActiveInHierarchy(),
                 parent.IsNil() ? gui::Vec3{} : parent.Position(), cursor) &&
         cursor == screen.entries.size();
}

bool ChangeFeed::Compare(Screen& screen, gui::GameObject object, uint32_t depth, bool parentShown,
                         gui::Vec3 parentPosition, size_t& cursor) {
  const gui::WidgetNode* node = object.Node();
  if (node == nullptr || cursor >= screen.entries.size()) return false;
  Entry& entry = screen.entries[cursor];
  // Depth is needed as well as order: a child moved out to become its parent's next sibling keeps
  // its place in the walk, but its depth drops by one.
  if (entry.index != object.Index() || entry.generation != object.Generation() ||
      entry.depth != depth || entry.snap.name != node->name)
    return false;
  bool shown = parentShown && node->activeSelf;
  gui::Vec3 position = parentPosition + node->localPosition;
  if (!entry.snap.Matches(*node, shown, position)) {
    entry.snap.Take(*node, shown, position);
    entry.changed = true;
  }
  ++cursor;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (!Compare(screen, object.Child(i), depth + 1, shown, position, cursor)) return false;
  }
  return true;
}

void ChangeFeed::Rebuild(Screen& screen, gui::GameObject root) {
  old_.clear();
  old_.swap(screen.entries);
  before_.clear();
  for (size_t i = 0; i < old_.size(); ++i)
    before_.emplace(HandleKey(old_[i].index, old_[i].generation), i);
  kept_.assign(old_.size(), false);
  screen.entries.reserve(old_.size());
  gui::GameObject parent = root.Parent();
  Collect(screen, root, 0, parent.IsNil() || parent.ActiveInHierarchy(),
          parent.IsNil() ? gui::Vec3{} : parent.Position(), std::string());
  for (size_t i = 0; i < old_.size(); ++i) {
    // A node renamed or moved keeps its handle but not its path, so it is reported as removed at
    // the old path and as new at the other.
    if (!kept_[i]) removed_.push_back({screen.id, std::move(old_[i].snap.path)});
  }
  old_.clear();
}

void ChangeFeed::Collect(Screen& screen, gui::GameObject object, uint32_t depth, bool parentShown,
                         gui::Vec3 parentPosition, const std::string& parentPath) {
  const gui::WidgetNode* node = object.Node();
  if (node == nullptr) return;
  std::string path;
  // The root's path stays empty, so its children's paths start without a separator: "a", then
  // "a|b".
  if (depth > 0) {
    path = parentPath;
    if (!path.empty()) path += '|';
    path += InputSimulator::PathName(object);
  }
  bool shown = parentShown && node->activeSelf;
  gui::Vec3 position = parentPosition + node->localPosition;
  Entry entry{object.Index(), object.Generation(), depth, true, {}};
  // A node still there at the same path is the same widget: its snapshot stays, and it has
  // changed if it shows otherwise (or a compare that gave up had found so already).
  auto it = before_.find(HandleKey(entry.index, entry.generation));
  if (it != before_.end() && old_[it->second].snap.path == path) {
    Entry& was = old_[it->second];
    kept_[it->second] = true;
    entry.snap = std::move(was.snap);
    // Compare may already have refreshed this snapshot, in which case Matches finds no difference
    // and only the old mark preserves the change.
    entry.changed = was.changed || !entry.snap.Matches(*node, shown, position);
  } else {
    entry.snap.screen = screen.id;
    entry.snap.path = path;
  }
  if (entry.changed) entry.snap.Take(*node, shown, position);
  screen.entries.push_back(std::move(entry));
  for (size_t i = 0; i < object.ChildCount(); ++i)
    Collect(screen, object.Child(i), depth + 1, shown, position, path);
}

}  // namespace orbit::host
