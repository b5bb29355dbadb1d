#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orbit/host/WidgetSnapshot.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit::host {

// A widget that left a shown screen (a list row destroyed): its screen and path as they were.
struct RemovedWidget {
  std::string_view screen;
  std::string path;
};

// What changed since the last publish: screens opened and closed, a snapshot of each widget that
// is new or shows something else (the widgets of an opened screen are all new), the widgets
// gone from screens still shown, and the journal records numbered from `fromSeq` up to (not
// including) `toSeq`. Everything is viewed: valid while the firing lasts.
struct FeedChange {
  uint64_t serial = 0;                             // counts the publishes that had something
  std::span<const std::string_view> opened;        // bottom to top
  std::span<const std::string_view> closed;        // a restarted host's screens close first
  std::span<const WidgetSnapshot* const> widgets;  // screen by screen, in tree order
  std::span<const RemovedWidget> removed;
  const HostJournal* journal = nullptr;
  uint64_t fromSeq = 0;
  uint64_t toSeq = 0;

  // The new journal records, oldest first.
  template <class Visit>
  void ForEachRecord(Visit&& visit) const {
    if (journal == nullptr) return;
    const auto& records = journal->Records();
    auto it = std::lower_bound(records.begin(), records.end(), fromSeq,
                               [](const JournalRecord& r, uint64_t seq) { return r.seq < seq; });
    for (; it != records.end() && it->seq < toSeq; ++it) visit(*it);
  }
};

// The session's change feed: after an action, a host frame or an inbound batch the session
// publishes, and the feed compares the shown screens' widgets with the snapshots it kept at the
// last publish. A widget that shows the same as before costs a comparison and no allocation, so
// a publish when nothing changed allocates nothing and fires nothing. Subscribers hold the
// Subscription that Subscribe gives (the dispatcher's), and must not outlive the feed.
class ChangeFeed {
 public:
  ChangeFeed();
  ChangeFeed(const ChangeFeed&) = delete;
  ChangeFeed& operator=(const ChangeFeed&) = delete;

  // The host whose screens it follows; a new one (a restart) closes what the last one showed.
  void Attach(HeadlessHost& host);
  // Compares, and fires a FeedChange when anything changed or the journal has new records.
  void Publish();

  // `Method` is `void C::M(const FeedChange&)`.
  template <auto Method, class C>
  [[nodiscard]] Subscription Subscribe(C* subscriber) {
    return dispatcher_.On<Method>(kChanged, subscriber);
  }

  // The shown screens as of the last publish, bottom to top: visit(screenId).
  template <class Visit>
  void ForEachScreen(Visit&& visit) const {
    for (const Screen* screen : order_) visit(std::string_view(screen->id));
  }
  // The widgets of a shown screen as of the last publish, in tree order: visit(snapshot).
  template <class Visit>
  void ForEachWidget(std::string_view screenId, Visit&& visit) const {
    for (const Screen* screen : order_) {
      if (screen->id != screenId) continue;
      for (const Entry& entry : screen->entries) visit(entry.snap);
    }
  }
  uint64_t Serial() const { return serial_; }
  // The first journal record the next publish carries.
  uint64_t NextSeq() const { return nextSeq_; }

 private:
  static constexpr std::string_view kChanged = "HostSession_Changed";
  struct Entry {
    uint32_t index = 0;  // the node's handle, and its depth below the screen's root
    uint32_t generation = 0;
    uint32_t depth = 0;
    bool changed = false;
    WidgetSnapshot snap;
  };
  struct Screen {
    std::string id;
    bool shown = false;
    bool seen = false;  // shown at this publish
    std::vector<Entry> entries;
  };
  // The session's host's log, whoever that is now (the dispatcher's refusals go there).
  class HostLog final : public Log {
   public:
    void Print(std::string_view line) override {
      if (host != nullptr) host->log.Print(line);
    }
    HeadlessHost* host = nullptr;
  };

  Screen& ScreenOf(std::string_view id);
  // Compares the tree with the entries, node by node; false when the tree's shape or a name
  // differs (the entries are then partly updated, and Rebuild finishes).
  bool Compare(Screen& screen, gui::GameObject root);
  bool Compare(Screen& screen, gui::GameObject object, uint32_t depth, bool parentShown,
               gui::Vec3 parentPosition, size_t& cursor);
  // Makes the entries again from the tree, keeping the snapshot of each node still there at
  // the same path; the others are new, and the entries not kept are removed widgets.
  void Rebuild(Screen& screen, gui::GameObject root);
  void Collect(Screen& screen, gui::GameObject object, uint32_t depth, bool parentShown,
               gui::Vec3 parentPosition, const std::string& parentPath);

  HostLog log_;
  LEventDispatcher dispatcher_{log_};
  HeadlessHost* host_ = nullptr;
  std::vector<std::unique_ptr<Screen>> screens_;  // every screen seen, at a fixed address
  std::vector<Screen*> order_;                    // shown, bottom to top
  std::vector<std::string_view> opened_, closed_;
  std::vector<const WidgetSnapshot*> widgets_;
  std::vector<RemovedWidget> removed_;
  std::vector<std::string_view> restartClosed_;  // shown by the host before the last Attach
  // Rebuild's storage: the entries before, by node handle, and which of them stay.
  std::vector<Entry> old_;
  std::unordered_map<uint64_t, size_t> before_;
  std::vector<bool> kept_;
  uint64_t serial_ = 0;
  uint64_t nextSeq_ = 1;
};

}  // namespace orbit::host
