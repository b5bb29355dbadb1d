#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Link.hpp"
#include "Traffic.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit::lobby {

class Recorder;

using host::kScriptEpochMs;
using LobbyOptions = host::SessionOptions;

// A floating notice as the host showed it.
struct Notice {
  std::string text;
  std::string color;     // "#RRGGBB"
  bool overlay = false;  // UHUDTextMgr (match overlay) rather than FloatTextMgr
};

// What one shell line did.
struct Outcome {
  bool ok = true;
  bool quit = false;
  bool draw = false;         // the line changed what the user sees: draw the screens
  bool expectation = false;  // a failed `expect` or `wait` rather than a bad command
  std::string text;          // what the line prints
  std::string error;         // one line, when !ok
};

// What the user sees since the last view, from the session's change feed: each screen that
// opened (or that `show` asked for) whole, bottom to top; on the screens drawn before, only the
// widgets that changed, the ones gone and the screens closed; the dialog on top; the notices
// that appeared and the session's events.
struct View {
  struct Screen {
    std::string id;
    std::vector<host::WidgetSnapshot> widgets;  // the shown ones, in tree order
    std::string tree;                           // drawn as text, tags raw (tests, --json)
  };
  struct Change {
    std::string screen;
    host::WidgetSnapshot widget;  // its `screen` is not kept: read `screen` above
  };
  std::vector<Screen> screens;
  std::vector<Change> changed;
  std::vector<std::string> gone;    // "SCREEN:PATH"
  std::vector<std::string> closed;  // screen ids
  std::optional<std::string> dialog;
  std::vector<Notice> notices;
  std::vector<std::string> events;  // the session's, since the last view (HostSession)
  // Answers that refused a request: "L2CAckHandleShopResult: ShopResult_TooFewDiamonds (3)".
  std::vector<std::string> refusals;

  bool Empty() const {
    return screens.empty() && changed.empty() && gone.empty() && closed.empty() && !dialog &&
           notices.empty() && events.empty() && refusals.empty();
  }
};

// The shell of orbit-lobby over a host session: runs shell lines on it (never throws for a bad
// line), records what a replay needs, and shows the screens and notices.
class Lobby {
 public:
  Lobby(LobbyOptions options, std::unique_ptr<Link> link);
  ~Lobby();
  Lobby(const Lobby&) = delete;
  Lobby& operator=(const Lobby&) = delete;

  // Starts the session (HostSession::Start), the recording's header first.
  bool Start(std::string& error);
  // Runs one shell line.
  Outcome Execute(std::string_view line);
  // Delivers what arrives within timeoutMs (0: what is there); returns how many messages.
  size_t Pump(int timeoutMs) { return session_.Pump(timeoutMs); }
  // The screens as they are now, with the notices and the session's events not yet taken.
  View TakeView();
  bool HasEvents() const { return !events_.empty() || refusalsViewed_ < refusals_.size(); }
  // Something to draw since the last view (a host frame changed a widget).
  bool HasChanges() const { return changedSinceView_; }
  // Between commands: delivers what has arrived; true when the next view has something to draw
  // (traffic, an event, a widget a host frame changed). Both the prompt and the web view's loop
  // draw on it.
  bool Refresh() { return Pump(0) > 0 || HasEvents() || HasChanges(); }
  // Has the next view draw these screens whole (all shown ones when empty).
  void DrawWhole(std::span<const std::string> screens);
  // Everything a replay must reproduce: the screens, the dialog and the player's state.
  std::string Snapshot();

  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  // Replaying: no automatic host frames and no login sends; the recording drives both.
  void StartReplay(bool online) { session_.StartReplay(online); }
  void ReplayInbound(const Frame& frame) {
    session_.ReplayInbound(frame.channel, frame.id, frame.body);
    NoteRefusal(frame.id, frame.body);
  }
  // Keeps an answer's refusal when its result field holds one (common/ResultNames.hpp), for the
  // view's `error:` line and `expect error`; the link's answers come here by themselves.
  void NoteRefusal(uint16_t id, std::span<const uint8_t> body);
  void ReplayFrame() { session_.ReplayFrame(); }
  void SetClock(int64_t ms) { session_.SetClock(ms); }

  // Tab's candidates for the word after `before` (Commands.cpp, from the command table).
  std::vector<std::string> Completions(std::string_view before) const;
  std::vector<std::string> ScreenIds() const;
  // The shown widgets' paths, both forms, in tree order (Item[2] before Item[10]); only those
  // with one of `kinds` when given.
  std::vector<std::string> WidgetPaths(std::initializer_list<gui::ComponentKind> kinds = {}) const;
  bool Connected() const { return session_.Link().Online(); }
  std::string_view Language() const { return session_.Language(); }

  // What the commands work with.
  struct Target {
    std::string screen;
    std::string path;
    std::string Label() const { return screen + ":" + path; }
  };
  // The widget a PATH argument names; throws BadLine naming what is not there.
  Target Resolve(std::string_view arg) const;
  // The same, or else the one button or toggle that shows the text `arg` (itself or a widget
  // inside it), as `click "Lava Star"` presses; several are one line naming them.
  Target ResolveControl(std::string_view arg);
  // The shown widgets whose text (as read) or input contains `text` (is it, when exact), top
  // screen first.
  std::vector<Target> Showing(std::string_view text, bool exact);
  // The input simulator's reason for the last refusal journaled from fromSeq on.
  std::string LastInputRefusal(uint64_t fromSeq) const;
  // Since the last command that acted: the traffic sequence number and the notices.
  uint64_t TrafficMark() const { return mark_.traffic; }
  std::span<const Notice> NoticesSinceMark();
  // The journal's next number at the last command that acted, and the record the last ordered
  // expectation matched: an ordered expectation looks at the records from there on.
  uint64_t JournalMark() const { return mark_.journal; }
  uint64_t OrderCursor() const { return cursor_; }
  void MatchedRecord(uint64_t seq) { cursor_ = seq; }
  // A flag a signal handler sets (Ctrl-C at the prompt): a `wait` ends when it is set.
  void SetInterruptFlag(const volatile std::sig_atomic_t* flag) { interrupt_ = flag; }
  bool Interrupted() const { return interrupt_ != nullptr && *interrupt_ != 0; }
  // The error of the line before, for `expect error`.
  const std::string& LastError() const { return lastError_; }
  // The refusals that arrived since the last command that acted, oldest first.
  std::span<const std::string> RefusalsSinceMark() const {
    return std::span<const std::string>(refusals_).subspan(mark_.refusals);
  }

  host::HostSession& Session() { return session_; }
  HeadlessHost& Host() const { return session_.Host(); }
  Runtime& Client() const { return session_.Client(); }

 private:
  struct Mark {
    uint64_t traffic = 0;  // a traffic sequence number
    size_t notices = 0;
    uint64_t journal = 0;  // a journal sequence number
    size_t refusals = 0;
  };
  // Keeps what the session reports in the recording.
  class Recording final : public host::SessionObserver {
   public:
    explicit Recording(Lobby& lobby) : lobby_(lobby) {}
    void OnInbound(int64_t timeMs, Channel channel, uint16_t id,
                   std::span<const uint8_t> body) override;
    void OnHostFrame(int64_t timeMs) override;
    void OnEvent(std::string_view line) override { lobby_.events_.emplace_back(line); }

   private:
    Lobby& lobby_;
  };

  void CollectNotices();
  void OnFeed(const host::FeedChange& change);

  host::HostSession session_;
  Recording recording_{*this};
  Recorder* recorder_ = nullptr;
  uint64_t noticesSeen_ = 0;  // the journal's sequence number after the last notice taken
  size_t noticesViewed_ = 0;
  Mark mark_;
  uint64_t cursor_ = 0;
  const volatile std::sig_atomic_t* interrupt_ = nullptr;
  std::string lastError_;  // of the line before, for `expect error`
  std::vector<Notice> notices_;
  std::vector<std::string> events_;
  std::vector<std::string> refusals_;
  size_t refusalsViewed_ = 0;
  // Drawing: the screens drawn whole since they opened, those to draw whole next, and what
  // changed on the drawn ones since the last view.
  std::set<std::string, std::less<>> drawn_;
  std::set<std::string, std::less<>> redraw_;
  std::vector<View::Change> changes_;
  std::vector<std::string> gone_;
  std::vector<std::string> closed_;
  bool changedSinceView_ = false;
  Subscription feedSubscription_;  // last: it ends before what it fills
};

}  // namespace orbit::lobby
