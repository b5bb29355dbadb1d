#include "orbit/host/HostSession.hpp"

#include <chrono>

#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit::host {

namespace {

// The screens the host opens once the client has started, when the client has them.
constexpr std::string_view kStartScreens[] = {"Menu/UI_MenuMain"};
// What the host shows when its match is over, from the match records.
constexpr std::string_view kMatchOverScreen = "Menu/UI_Rank_up";
// How long after an action the session takes the server's answers before it returns.
constexpr int64_t kSettleMs = 200;

template <Record T>
BinaryWriter Encoded(const T& record) {
  BinaryWriter writer;
  Encode(writer, record);
  return writer;
}

std::string ChannelName(Channel channel) {
  return channel == Channel::Game ? "game" : "relation";
}

int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void HostSession::Outbound::Send(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  HostSession& s = session_;
  if (s.link_->Online() && !s.link_->Up(channel)) {
    s.Event("not sent: message " + std::to_string(id) + ", the " + ChannelName(channel) +
            " channel is down");
    return;
  }
  s.traffic_.Add(Direction::Out, channel, id, body, s.NowMs());
  s.link_->Transport().Send(channel, id, body);
}

HostSession::HostSession(SessionOptions options, std::unique_ptr<HostLink> link)
    : options_(std::move(options)),
      link_(std::move(link)),
      language_(options_.language),
      traffic_(options_.historyBytes) {
  wallStartMs_ = SystemClock().NowMs();
  steadyStartMs_ = SteadyMs();
  Boot(options_.wallClock ? wallStartMs_ : options_.startMs);
}

HostSession::~HostSession() {
  Shutdown();
}

void HostSession::Boot(int64_t clockMs) {
  auto host = std::make_unique<HeadlessHost>();
  if (!options_.dataDir.empty()) {
    host->preferences =
        std::make_unique<FilePreferenceStore>(options_.dataDir / "preferences.txt", host->log);
  }
  host->language.SetLanguage(language_);
  host->journal.Clear();
  host->clock.Set(clockMs);
  host_ = std::move(host);
  runtime_ = std::make_unique<Runtime>(host_->ServicesOver(outbound_));
  // The host's own messages: what it reads of the login, the relation entry and the match.
  inbound_ = std::make_unique<HostInbound>(*host_, *runtime_);
  inbound_->On<&HostSession::OnGuestLogin>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, *this);
  inbound_->On<&HostSession::OnEnter>(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, *this);
  inbound_->On<&HostSession::OnRelationEnter>(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, *this);
  inbound_->On<&HostSession::OnRoomResult>(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT, *this);
  inbound_->On<&HostSession::OnEnterRoom>(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM, *this);
  inbound_->On<&HostSession::OnMatchSummary>(kHostMatchSummaryId, Channel::Game, *this,
                                             "G2HMatchSummary");
  inbound_->OnEither<&HostSession::OnClosing>(kHostClosingId, *this, "G2HClosing");
  relationRefused_ = false;
  ended_ = false;
  ++boots_;
}

void HostSession::Shutdown() {
  if (ended_ || runtime_ == nullptr) return;
  runtime_->GameEnd();
  ended_ = true;
}

bool HostSession::Start(std::string& error) {
  UpdateClock();
  online_ = link_->Online();
  return Login(error);
}

bool HostSession::Login(std::string& error) {
  if (!online_) {
    Enter();
    return true;
  }
  phase_ = Phase::LoggingIn;
  if (replaying_) return true;
  int64_t deadline = SteadyMs() + options_.loginTimeoutMs;
  if (!WaitUp(Channel::Game, deadline)) {
    error =
        "the game channel did not connect in " + std::to_string(options_.loginTimeoutMs) + " ms";
    phase_ = Phase::Failed;
    return false;
  }
  WaitUp(Channel::IM, deadline);  // without it the session goes on, and says so
  SendLogin();
  if (WaitPhase(options_.loginTimeoutMs)) {
    WaitRelations(options_.loginTimeoutMs);
    return true;
  }
  error = phase_ == Phase::Failed ? failure_
                                  : "no answer from the login server in " +
                                        std::to_string(options_.loginTimeoutMs) + " ms";
  return false;
}

bool HostSession::LogIn(std::string& error) {
  if (replaying_ && online_) {  // the recording holds the answers
    held_ = false;
    phase_ = Phase::LoggingIn;
    return true;
  }
  if (!online_) {
    error = "login needs a server, and " + link_->Describe();
    return false;
  }
  if (!link_->Up(Channel::Game)) {
    error = "the game channel is down: " + link_->Describe();
    return false;
  }
  held_ = false;
  SendLogin();
  if (!WaitPhase(options_.loginTimeoutMs)) {
    error = phase_ == Phase::Failed ? failure_
                                    : "no answer from the login server in " +
                                          std::to_string(options_.loginTimeoutMs) + " ms";
    return false;
  }
  WaitRelations(options_.loginTimeoutMs);
  return true;
}

void HostSession::SendLogin() {
  C2LGuestLogin login;
  login.szName = options_.guest.name;
  login.szPassword = options_.guest.secret;
  login.uiServerId = 1;
  phase_ = Phase::LoggingIn;
  failure_.clear();
  loginConnects_[0] = link_->Connects(Channel::Game);
  loginConnects_[1] = link_->Connects(Channel::IM);
  loginSentMs_ = SteadyMs();
  relationRefused_ = false;
  std::string ignored;
  SendAsHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN),
             Encoded(login).Bytes(), ignored);
}

bool HostSession::WaitUp(Channel channel, int64_t deadline) {
  while (!link_->Up(channel)) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0) return false;
    Pump(static_cast<int>(std::min<int64_t>(left, 20)));
  }
  return true;
}

void HostSession::Event(std::string line) {
  host_->log.Print("lobby: " + line);
  if (observer_ != nullptr) observer_->OnEvent(line);
}

void HostSession::Watch() {
  if (!online_ || replaying_) return;
  for (Channel channel : {Channel::Game, Channel::IM}) {
    size_t i = channel == Channel::Game ? 0 : 1;
    bool up = link_->Up(channel);
    if (wasUp_[i] && !up) Event("lost the " + ChannelName(channel) + " channel; reconnecting");
    wasUp_[i] = up;
  }
  bool waiting = phase_ == Phase::LoggingIn || phase_ == Phase::Entering;
  if (waiting && SteadyMs() - loginSentMs_ > options_.loginTimeoutMs) {
    phase_ = Phase::Failed;
    failure_ =
        "no answer from the login server in " + std::to_string(options_.loginTimeoutMs) + " ms";
    Event(failure_);
    return;
  }
  if (phase_ == Phase::Ready && relationPending_ && link_->Up(Channel::IM)) EnterRelations();
  // Either channel connected again since the last login: the server has forgotten it.
  bool again = link_->Connects(Channel::Game) > loginConnects_[0] ||
               link_->Connects(Channel::IM) > loginConnects_[1];
  if (!again || held_ || waiting || !loggedInOnce_ || !link_->Up(Channel::Game)) return;
  Event("connected again: logging in as " + options_.guest.name);
  SendLogin();
}

void HostSession::StartReplay(bool online) {
  replaying_ = true;
  online_ = online;
  std::string ignored;
  Login(ignored);
}

void HostSession::Restart() {
  int64_t now = NowMs();
  Shutdown();
  inbound_.reset();
  runtime_.reset();
  Boot(now);
  std::string error;
  if (!Login(error)) host_->log.Print("lobby: the restart did not log in: " + error);
}

void HostSession::EnterRelations() {
  // The player's record has arrived before the enter answer, and LoginData holds the login's
  // signature: the host enters the relation server with them (a headless host has no
  // position: 0, 0 reads as offline).
  relationPending_ = !link_->Up(Channel::IM);
  if (!relationPending_) runtime_->playerRelationMgr.RequestEnterRelation(0, 0);
}

void HostSession::Enter() {
  if (online_) EnterRelations();
  loggedInOnce_ = true;
  runtime_->GameStart();
  for (std::string_view id : kStartScreens) {
    if (runtime_->ui.Find(id) != nullptr) runtime_->ui.Open(id);
  }
  phase_ = Phase::Ready;
}

bool HostSession::SendAsHost(Channel channel, uint16_t id, std::span<const uint8_t> body,
                             std::string& error) {
  // A replay's server answers are in the recording; what it sends goes nowhere.
  if (replaying_) return true;
  if (!link_->Online()) {
    error = "there is no server: " + link_->Describe();
    return false;
  }
  outbound_.Send(channel, id, body);
  return true;
}

bool HostSession::QueueMatch(std::string& error) {
  if (replaying_) return true;  // the recording holds the room and the match
  if (!link_->Online()) {
    error = "match needs a server, and " + link_->Describe();
    return false;
  }
  if (phase_ != Phase::Ready) {
    error = "match needs a player who has entered the game";
    return false;
  }
  // The host queues, not the script layer; the room notice and the summary do the rest.
  C2LRequestHandleRoom queue;
  queue.byHandleType = common::RoomAction_Queue;
  return SendAsHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM),
                    Encoded(queue).Bytes(), error);
}

bool HostSession::ApplyGrant(const Grant& grant, std::string& error) {
  if (replaying_) return true;  // the recording holds the updates the grant caused
  if (options_.guest.Empty()) {
    error = "grant needs a logged-in guest";
    return false;
  }
  return link_->ApplyGrant(options_.guest.name, grant, error);
}

void HostSession::Advance(int64_t ms) {
  tickOffsetMs_ += ms;
  host_->input.Advance(ms);
}

void HostSession::OnGuestLogin(const L2CGuestLoginResult& result) {
  if (phase_ != Phase::LoggingIn) return;
  if (result.uiResult != common::LoginResult_Success) {
    phase_ = Phase::Failed;
    failure_ =
        "the login server refused the guest login (code " + std::to_string(result.uiResult) + ")";
    held_ = true;
    Event(failure_ + "; logged out until login");
    return;
  }
  accountId_ = result.uiAccountId;
  host_->loginData.time = result.uiTime;
  host_->loginData.sign = result.szSign;
  C2LRequestEnter enter;
  enter.uiAccountId = result.uiAccountId;
  enter.uiTime = result.uiTime;
  enter.szSign = result.szSign;
  phase_ = Phase::Entering;
  std::string ignored;
  SendAsHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_ENTER), Encoded(enter).Bytes(),
             ignored);
}

void HostSession::OnEnter(const L2CAckEnterResult& result) {
  if (phase_ != Phase::Entering) return;
  if (result.uiResult != common::EnterResult_Success) {
    phase_ = Phase::Failed;
    failure_ = "the login server refused to enter (code " + std::to_string(result.uiResult) + ")";
    held_ = true;
    Event(failure_ + "; logged out until login");
    return;
  }
  if (!loggedInOnce_) return Enter();
  phase_ = Phase::Ready;
  Event("logged in again as " + options_.guest.name);
  EnterRelations();
}

void HostSession::OnClosing(const G2HClosing& closing) {
  held_ = true;
  phase_ = Phase::Failed;
  failure_ = "the server closed the connection: " + closing.text;
  Event(failure_ + "; logged out until login");
}

void HostSession::OnRelationEnter(const R2CAckEnterRelationResult& result) {
  if (result.uiResult == common::RelationResult_Success) return;
  relationRefused_ = true;
  host_->log.Print("lobby: the relation server refused to enter (code " +
                   std::to_string(result.uiResult) + ")");
}

void HostSession::OnRoomResult(const L2CAckHandleRoomResult& result) {
  if (result.uiResult == common::RoomResult_Success) return;
  host_->log.Print("lobby: the login server refused the match queue (code " +
                   std::to_string(result.uiResult) + ")");
}

void HostSession::OnEnterRoom(const L2CNotifyEnterRoom& room) {
  if (phase_ != Phase::Ready) return;
  // The room's game server is the one this host is connected to: the reference server names
  // its own game channel. The enter carries the room's signature as the notice gave it.
  C2GRequestEnterSimpleScene enter;
  enter.uiAccountId = accountId_;
  enter.uiRoomId = room.uiRoomId;
  enter.byHandleType = room.byHandleType;
  enter.uiTime = room.uiTime;
  enter.szSign = room.szSign;
  host_->log.Print("lobby: entering room " + std::to_string(room.uiRoomId));
  std::string ignored;
  SendAsHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE),
             Encoded(enter).Bytes(), ignored);
}

void HostSession::OnMatchSummary(const G2HMatchSummary& summary) {
  // The match is over: the host keeps its records and shows them.
  HostInbound::KeepMatchRecords(*host_, summary);
  if (runtime_->ui.Find(kMatchOverScreen) != nullptr) runtime_->ui.Open(kMatchOverScreen);
}

void HostSession::Deliver(const TrafficEntry& entry, bool record) {
  if (record && observer_ != nullptr)
    observer_->OnInbound(entry.timeMs, entry.channel, entry.id, entry.body);
  try {
    inbound_->OnInbound(entry.channel, entry.id, entry.body);
  } catch (const std::exception& e) {
    // A subscriber's failure reaches the host; the session reports it and goes on.
    host_->log.Print("lobby: message " + std::to_string(entry.id) + " failed: " + e.what());
  }
}

void HostSession::Inject(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  UpdateClock();
  traffic_.Trim();
  Deliver(traffic_.Add(Direction::In, channel, id, body, NowMs()), false);
}

void HostSession::ReplayInbound(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  Inject(channel, id, body);
  RestartIfQuit();
}

void HostSession::HostFrame() {
  if (replaying_) return;
  UpdateClock();
  if (observer_ != nullptr) observer_->OnHostFrame(NowMs());
  host_->input.Tick();
}

void HostSession::ReplayFrame() {
  host_->input.Tick();
  RestartIfQuit();
}

void HostSession::SetClock(int64_t ms) {
  host_->clock.Set(ms);
}

void HostSession::UpdateClock() {
  if (!options_.wallClock || replaying_) return;
  int64_t now = wallStartMs_ + (SteadyMs() - steadyStartMs_) + tickOffsetMs_;
  if (now > host_->clock.NowMs()) host_->clock.Set(now);
}

void HostSession::RestartIfQuit() {
  if (!host_->language.QuitRequested()) return;
  language_ = std::string(host_->language.GetLanguage());
  Restart();
}

size_t HostSession::Pump(int timeoutMs) {
  link_->Wait(timeoutMs);
  link_->Take(batch_);
  Watch();
  if (batch_.empty()) return 0;
  UpdateClock();
  traffic_.Trim();
  size_t from = traffic_.Size();
  size_t added =
      traffic_.AdoptInbound(batch_, NowMs(), ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT));
  for (size_t i = from; i < from + added; ++i) Deliver(traffic_[i], true);
  Watch();
  if (added != 0) {
    HostFrame();
    RestartIfQuit();
  }
  return added;
}

void HostSession::Settle() {
  HostFrame();
  if (link_->Online() && !replaying_) {
    int64_t deadline = SteadyMs() + kSettleMs;
    while (SteadyMs() < deadline && Pump(30) > 0) {
    }
  }
  RestartIfQuit();
}

void HostSession::WaitRelations(int timeoutMs) {
  // The relation server is a service of its own: without it the session goes on, and says so.
  int64_t deadline = SteadyMs() + timeoutMs;
  while (!runtime_->playerRelationMgr.HasSelfRelationInfo() && !relationRefused_) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !link_->Online()) {
      host_->log.Print("lobby: no relation record from the relation server in " +
                       std::to_string(timeoutMs) + " ms");
      return;
    }
    Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
}

bool HostSession::WaitPhase(int timeoutMs) {
  int64_t deadline = SteadyMs() + timeoutMs;
  while (phase_ == Phase::LoggingIn || phase_ == Phase::Entering) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !link_->Online()) return false;
    Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  return phase_ == Phase::Ready;
}

}  // namespace orbit::host
