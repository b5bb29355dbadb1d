#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GuestAccount.hpp"
#include "Link.hpp"
#include "Traffic.hpp"
#include "orbit/HostInbound.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit::lobby {

class Recorder;

// 2026-01-01 00:00 UTC: where the host clock of a run without a server starts, so scripts and
// replays see the same times on every machine.
inline constexpr int64_t kScriptEpochMs = 1767225600000;

struct LobbyOptions {
  std::string language = "English";
  // Live runs against a server follow the wall clock; otherwise the clock moves by `tick` only.
  bool wallClock = false;
  int64_t startMs = kScriptEpochMs;
  // The host preference store lives here (preferences.txt); empty keeps it in memory.
  std::filesystem::path dataDir;
  // The remembered guest the host logs in with (a server link only).
  GuestAccount guest;
  int loginTimeoutMs = 10000;
};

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

// What the user sees: the shown screens bottom to top, the dialog on top, and the notices that
// appeared since the last view.
struct View {
  struct Screen {
    std::string id;
    std::string tree;
  };
  std::vector<Screen> screens;
  std::optional<std::string> dialog;
  std::vector<Notice> notices;
};

// The host loop of orbit-lobby: owns the headless host and the client's Runtime, delivers
// inbound traffic on the caller's thread, forwards outbound traffic through the link, logs in,
// opens the start screens, and runs shell lines. Never throws for a bad line.
class Lobby {
 public:
  Lobby(LobbyOptions options, std::unique_ptr<Link> link);
  ~Lobby();
  Lobby(const Lobby&) = delete;
  Lobby& operator=(const Lobby&) = delete;

  // Starts the client: with a server, guest login and enter (waiting up to the login time-out),
  // then GameStart and the start screens; without one, GameStart and the start screens at once.
  // False with a one-line reason when the login fails.
  bool Start(std::string& error);
  // Runs one shell line.
  Outcome Execute(std::string_view line);
  // Delivers what arrives within timeoutMs (0: what is there); returns how many messages.
  size_t Pump(int timeoutMs);
  // The screens as they are now, with the notices not yet taken.
  View TakeView();
  // Everything a replay must reproduce: the screens, the dialog and the player's state.
  std::string Snapshot();

  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  // Replaying: no automatic host frames and no login sends; the recording drives both.
  void StartReplay(bool online);
  void ReplayInbound(const Frame& frame);
  void ReplayFrame();
  void SetClock(int64_t ms);

  // For completion: command names, known screen ids, widget paths of the shown screens.
  static std::vector<std::string> CommandNames();
  std::vector<std::string> ScreenIds() const;
  std::vector<std::string> WidgetPaths() const;
  bool Connected() const { return link_->Connected(); }
  std::string_view Language() const { return language_; }

  HeadlessHost& Host() { return *host_; }
  Runtime& Client() { return *runtime_; }
  const std::vector<TrafficEntry>& Traffic() const { return traffic_; }

 private:
  enum class Phase : uint8_t { LoggingIn, Entering, Ready, Failed };
  struct Mark {
    size_t traffic = 0;
    size_t notices = 0;
  };
  struct Target {
    std::string screen;
    std::string path;
  };
  class Commands;

  void Boot(int64_t clockMs);
  void Shutdown();
  bool Login(std::string& error);
  void Restart();
  void RestartIfQuit();
  void Enter();
  void SendHost(Channel channel, uint16_t id, std::vector<uint8_t> body);
  void Deliver(const Frame& frame, bool record);
  void HostHandle(const Frame& frame);
  void EnterRoom(const Frame& frame);
  void FlushOutbound();
  void HostFrame();
  void Settle();
  void UpdateClock();
  int64_t NowMs() const;
  void CollectNotices();
  bool WaitPhase(int timeoutMs);
  void WaitRelations(int timeoutMs);
  std::optional<Target> Resolve(std::string_view arg, std::string& error) const;
  std::string LastInputRefusal(size_t logFrom) const;

  LobbyOptions options_;
  std::unique_ptr<Link> link_;
  std::string language_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<HostInbound> inbound_;  // the host's own messages, then the runtime
  int summariesSeen_ = 0;
  bool relationRefused_ = false;
  Recorder* recorder_ = nullptr;
  bool replaying_ = false;
  bool online_ = false;
  bool ended_ = false;
  Phase phase_ = Phase::Ready;
  std::string failure_;
  uint64_t accountId_ = 0;
  int64_t wallStartMs_ = 0;
  int64_t steadyStartMs_ = 0;
  int64_t tickOffsetMs_ = 0;
  size_t journalSeen_ = 0;
  size_t noticesViewed_ = 0;
  Mark mark_;
  std::string lastError_;  // of the line before, for `expect error`
  std::vector<TrafficEntry> traffic_;
  std::vector<Notice> notices_;
};

}  // namespace orbit::lobby
