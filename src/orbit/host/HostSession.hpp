#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/Runtime.hpp"
#include "orbit/host/ChangeFeed.hpp"
#include "orbit/host/EventJournal.hpp"
#include "orbit/host/GuestLogin.hpp"
#include "orbit/host/HostLink.hpp"
#include "orbit/host/HostScreens.hpp"
#include "orbit/host/TrafficHistory.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"

namespace orbit {
class HostInbound;
}  // namespace orbit

namespace orbit::host {

// 2026-01-01 00:00 UTC: where the host clock of a run without a server starts, so scripts and
// replays see the same times on every machine.
inline constexpr int64_t kScriptEpochMs = 1767225600000;

// The remembered guest the session logs in with: an account name and its secret.
struct Guest {
  std::string name;
  std::string secret;
  bool Empty() const { return name.empty(); }
};

struct SessionOptions {
  std::string language = "English";
  // Live runs against a server follow the wall clock; otherwise the clock moves by Advance only.
  bool wallClock = false;
  int64_t startMs = kScriptEpochMs;
  // The host preference store lives here (preferences.txt); empty keeps it in memory.
  std::filesystem::path dataDir;
  Guest guest;  // a server link only
  int loginTimeoutMs = 10000;
  size_t historyBytes = 4u << 20;  // the traffic history's bound
};

// What a session tells whoever drives it. Called on the session's thread.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  // A message from the link, before the runtime sees it (a recorder keeps it).
  virtual void OnInbound(int64_t timeMs, Channel channel, uint16_t id,
                         std::span<const uint8_t> body) = 0;
  virtual void OnHostFrame(int64_t timeMs) = 0;
  // What happened to the link or the login, in one line: a lost channel, a login made again, a
  // refused or silent login, a kick, a send that could not be made.
  virtual void OnEvent(std::string_view line) { (void)line; }
};

// The reference host: owns the headless host, the client's Runtime and its link (none, a
// server over TCP, or one this process runs). The link's transport is the runtime's host
// transport, so sends go straight to the link; inbound frames are kept in the traffic history
// as the link delivered them and handed to the runtime from there, on the caller's thread. The
// session logs in as the remembered guest, enters, enters the relation server, opens the start
// screens and runs host frames. What drives it (the shell, the web view, tests) acts on the
// host and the runtime and calls Pump, Settle or HostFrame.
//
// It keeps itself logged in: when either channel has connected again (a server restart, a lost
// link) it logs in afresh as the guest, enters, and enters the relation server with the fresh
// login's signature. When the server says it closes for a reason (G2HClosing: a kick, a login
// elsewhere), or refuses the login, the session stays logged out until LogIn, so two hosts of one
// guest never push each other out in a loop. A send on a channel that is down is not made, and
// said at once (an event); nothing is sent later.
class HostSession {
 public:
  HostSession(SessionOptions options, std::unique_ptr<HostLink> link);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // With a server: guest login and enter (waiting up to the login time-out), then GameStart and
  // the start screens; without one, GameStart and the start screens at once. False with a
  // one-line reason when the login fails.
  bool Start(std::string& error);
  // Delivers what arrives within timeoutMs (0: what is there), then a host frame when anything
  // came; returns how many messages.
  size_t Pump(int timeoutMs);
  // After an action on the client: a host frame, what the server answers within a moment, and
  // a restart when the client asked to quit (the language screen).
  void Settle();
  // Hands a message to the client as if the server had sent it.
  void Inject(Channel channel, uint16_t id, std::span<const uint8_t> body);
  // Sends a message as the host (not through the client logic). False with a reason when
  // there is no server or the message's channel is down (it is then never sent).
  bool SendAsHost(Channel channel, uint16_t id, std::span<const uint8_t> body, std::string& error);
  // Logs in again after a kick or a refusal (the shell's `login`), waiting up to the login
  // time-out. False with a one-line reason.
  bool LogIn(std::string& error);
  // Queues for the server's simulated match on a map (the map names the mode, ModeOfMap; 0 is
  // the team match the shell's `match` asks for).
  bool QueueMatch(std::string& error) { return QueueMatch(0, error); }
  bool QueueMatch(uint32_t mapId, std::string& error);
  // The guest's grant: what changed in `said`, or why nothing did (HostLink::ApplyGrant).
  bool ApplyGrant(const Grant& grant, std::string& said);
  // Moves the host clock on by ms; the timers see it at the next host frame.
  void Advance(int64_t ms);
  // One host frame at the clock's time: sprite loads land, timers step. One runs after the
  // start screens open, and Settle runs one after each action, so `tick MS` is one frame.
  void HostFrame();
  // Publishes what changed on the screens and in the journal since the last publish (the
  // change feed). Each host frame ends with one, so an action (Settle), an inbound batch (Pump)
  // and a frame are each followed by one.
  void Publish() { feed_.Publish(); }
  // Ends the client (GameEnd); nothing runs after it.
  void Shutdown();

  // Replaying a recording: no automatic host frames and no login sends; the recording holds
  // the server's answers and drives the frames.
  void StartReplay(bool online);
  void ReplayInbound(Channel channel, uint16_t id, std::span<const uint8_t> body);
  void ReplayFrame();
  void SetClock(int64_t ms);

  void SetObserver(SessionObserver* observer) { observer_ = observer; }
  // Brings the clock to the wall clock (live runs only).
  void UpdateClock();
  int64_t NowMs() const { return host_->clock.NowMs(); }

  bool Online() const { return online_; }
  bool Replaying() const { return replaying_; }
  bool Entered() const { return login_.Entered(); }
  // Logged out until LogIn: the server closed for a reason, or refused the login.
  bool HeldDown() const { return login_.HeldDown(); }
  std::string_view Language() const { return language_; }
  const SessionOptions& Options() const { return options_; }
  // The host and the client the session runs now (a restart makes new ones). The host's
  // journal also holds the messages in and out and the client's named events; a restarted
  // host's journal goes on numbering from the last one's.
  HeadlessHost& Host() const { return *host_; }
  Runtime& Client() const { return *runtime_; }
  HostLink& Link() { return *link_; }
  const HostLink& Link() const { return *link_; }
  const TrafficHistory& Traffic() const { return traffic_; }
  // What changed after each action, frame and inbound batch; subscribers must go before the
  // session.
  ChangeFeed& Feed() { return feed_; }
  const ChangeFeed& Feed() const { return feed_; }
  // How many times the client has started (a language switch starts it again).
  uint64_t Boots() const { return boots_; }

 private:
  friend class GuestLogin;
  friend class HostScreens;
  // What the runtime sends: kept in the history, then straight to the link.
  class Outbound final : public HostTransport {
   public:
    explicit Outbound(HostSession& session) : session_(session) {}
    void Send(Channel channel, uint16_t id, std::span<const uint8_t> body) override;

   private:
    HostSession& session_;
  };

  void Boot(int64_t clockMs);
  void Restart();
  void RestartIfQuit();
  // GameStart and the start screens, once the first login has entered (at once offline).
  void Enter();
  void Deliver(const TrafficEntry& entry, bool record);
  void Journal(MessageDirection direction, const TrafficEntry& entry);
  void Event(std::string line);
  // A host message of its own on the game channel (the login, the room); one that cannot go
  // is an event. Its callers (the session's and the login's sources) include
  // protocol/Codec.hpp, so that this header's many includers need not.
  template <Record T>
  void SendHost(MsgEnum id, const T& record) {
    BinaryWriter writer;
    Encode(writer, record);
    std::string error;
    if (!SendAsHost(Channel::Game, ToWire(id), writer.Bytes(), error)) Event(error);
  }

  // The host's own messages (HostInbound's table, filled in Boot; GuestLogin adds the login's).
  void OnRoomResult(const L2CAckHandleRoomResult& result);
  void OnEnterRoom(const L2CNotifyEnterRoom& room);
  void OnMatchSummary(const G2HMatchSummary& summary);

  SessionOptions options_;
  std::unique_ptr<HostLink> link_;
  std::string language_;
  TrafficHistory traffic_;
  ChangeFeed feed_;             // before the host: it views the host's screens
  std::vector<uint8_t> batch_;  // the link's next inbound batch
  Outbound outbound_{*this};
  std::unique_ptr<HeadlessHost> host_;
  EventJournal events_;  // the runtime's named events, into the host's journal
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<HostInbound> inbound_;  // the host's own messages, then the runtime
  SessionObserver* observer_ = nullptr;
  uint64_t boots_ = 0;
  bool replaying_ = false;
  bool online_ = false;
  bool ended_ = false;
  GuestLogin login_{*this};
  HostScreens screens_{*this};
  int64_t wallStartMs_ = 0;
  int64_t steadyStartMs_ = 0;
  int64_t tickOffsetMs_ = 0;
};

}  // namespace orbit::host
