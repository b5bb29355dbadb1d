#include "orbit/host/HostSession.hpp"
#include "orbit/host/SteadyTime.hpp"

#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/host/HostInbound.hpp"
#include "orbit/platform/headless/SystemClock.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit::host {

namespace {

// What the host shows when its match is over, from the match records.
constexpr std::string_view kMatchOverScreen = "Menu/UI_Rank_up";
// How long after an action the session takes the server's answers before it returns.
constexpr int64_t kSettleMs = 200;

}  // namespace

void HostSession::Outbound::Send(Channel channel, uint16_t id, std::span<const uint8_t> body) {
  HostSession& s = session_;
  if (s.link_->Online() && !s.link_->Up(channel)) {
    s.Event("not sent: message " + std::to_string(id) + ", the " +
            std::string(ChannelName(channel)) + " channel is down");
    return;
  }
  const TrafficEntry& entry = s.traffic_.Add(Direction::Out, channel, id, body, s.NowMs());
  s.Journal(MessageDirection::Out, entry);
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
  if (host_ != nullptr) host->journal.ContinueFrom(host_->journal.NextSeq());
  host->clock.Set(clockMs);
  host_ = std::move(host);
  events_.Attach(&host_->journal);
  runtime_ = std::make_unique<Runtime>(host_->ServicesOver(outbound_));
  runtime_->dispatcher.SetFireObserver(&events_);
  // The host's own messages: what it reads of the login, the relation entry and the match.
  inbound_ = std::make_unique<HostInbound>(*host_, *runtime_);
  screens_.Attach(*host_, *runtime_);
  feed_.Attach(*host_);
  login_.Register(*inbound_);
  login_.Reset();
  inbound_->On<&HostSession::OnRoomResult>(MsgEnum::LOGIN_ACK_CLIENT_HANDLE_ROOM_RESULT, *this);
  inbound_->On<&HostSession::OnEnterRoom>(MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM, *this);
  inbound_->On<&HostSession::OnMatchSummary>(kHostMatchSummaryId, Channel::Game, *this,
                                             "G2HMatchSummary");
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
  if (!login_.Login(error)) return false;
  HostFrame();  // what the start screens asked for (sprites, timers) lands now
  return true;
}

bool HostSession::LogIn(std::string& error) {
  return login_.LogIn(error);
}

void HostSession::Event(std::string line) {
  host_->log.Print("lobby: " + line);
  if (observer_ != nullptr) observer_->OnEvent(line);
}

void HostSession::StartReplay(bool online) {
  replaying_ = true;
  online_ = online;
  std::string ignored;
  login_.Login(ignored);
}

void HostSession::Restart() {
  int64_t now = NowMs();
  Shutdown();
  inbound_.reset();
  runtime_.reset();
  Boot(now);
  std::string error;
  if (!login_.Login(error)) host_->log.Print("lobby: the restart did not log in: " + error);
  HostFrame();
}

void HostSession::Enter() {
  runtime_->GameStart();
  screens_.OpenStart();
}

bool HostSession::SendAsHost(Channel channel, uint16_t id, std::span<const uint8_t> body,
                             std::string& error) {
  // A replay's server answers are in the recording; what it sends goes nowhere.
  if (replaying_) return true;
  if (!link_->Online()) {
    error = "there is no server: " + link_->Describe();
    return false;
  }
  if (!link_->Up(channel)) {  // the caller reports it: not sent, now or later
    error = "not sent: the " + std::string(ChannelName(channel)) + " channel is down";
    return false;
  }
  outbound_.Send(channel, id, body);
  return true;
}

bool HostSession::QueueMatch(uint32_t mapId, std::string& error) {
  if (replaying_) return true;  // the recording holds the room and the match
  if (!link_->Online()) {
    error = "match needs a server, and " + link_->Describe();
    return false;
  }
  if (!login_.Entered()) {
    error = "match needs a player who has entered the game";
    return false;
  }
  // The host queues, not the client logic; the room notice and the summary do the rest.
  C2LRequestHandleRoom queue;
  queue.byHandleType = common::RoomAction_Queue;
  queue.uiMapId = mapId;
  BinaryWriter writer;
  Encode(writer, queue);
  return SendAsHost(Channel::Game, ToWire(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_ROOM),
                    writer.Bytes(), error);
}

bool HostSession::ApplyGrant(const Grant& grant, std::string& said) {
  if (replaying_) return true;  // the recording holds the updates the grant caused
  if (options_.guest.Empty()) {
    said = "grant needs a logged-in guest";
    return false;
  }
  return link_->ApplyGrant(options_.guest.name, grant, said);
}

void HostSession::Advance(int64_t ms) {
  tickOffsetMs_ += ms;
  host_->clock.Advance(ms);  // the timers see it at the next host frame
}

void HostSession::OnRoomResult(const L2CAckHandleRoomResult& result) {
  if (result.uiResult == common::RoomResult_Success) return;
  host_->log.Print("lobby: the login server refused the match queue (code " +
                   std::to_string(result.uiResult) + ")");
}

void HostSession::OnEnterRoom(const L2CNotifyEnterRoom& room) {
  if (!login_.Entered()) return;
  // The room's game server is the one this host is connected to: the reference server names
  // its own game channel. The enter carries the room's signature as the notice gave it.
  C2GRequestEnterSimpleScene enter;
  enter.uiAccountId = login_.AccountId();
  enter.uiRoomId = room.uiRoomId;
  enter.byHandleType = room.byHandleType;
  enter.uiTime = room.uiTime;
  enter.szSign = room.szSign;
  host_->log.Print("lobby: entering room " + std::to_string(room.uiRoomId));
  SendHost(MsgEnum::CLIENT_REQUEST_GAME_ENTER_SIMPLE_SCENE, enter);
}

void HostSession::OnMatchSummary(const G2HMatchSummary& summary) {
  // The match is over: the host keeps its records and shows them.
  HostInbound::KeepMatchRecords(*host_, summary);
  if (runtime_->ui.Find(kMatchOverScreen) != nullptr) runtime_->ui.Open(kMatchOverScreen);
}

void HostSession::Journal(MessageDirection direction, const TrafficEntry& entry) {
  host_->journal.Add(MessageRecord{direction, entry.channel, entry.id,
                                   static_cast<uint32_t>(entry.body.size()), entry.seq});
}

void HostSession::Deliver(const TrafficEntry& entry, bool record) {
  Journal(MessageDirection::In, entry);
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
  screens_.Frame();  // what the host does first lands in this frame (the icons it asks for)
  host_->input.Tick();
  feed_.Publish();
}

void HostSession::ReplayFrame() {
  screens_.Frame();
  host_->input.Tick();
  feed_.Publish();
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
  const GuestLogin::LinkSeen seen = GuestLogin::Look(*link_);
  link_->Take(batch_);
  if (batch_.empty()) {
    login_.Watch(seen);
    return 0;
  }
  UpdateClock();
  traffic_.Trim();
  size_t from = traffic_.Size();
  size_t added =
      traffic_.AdoptInbound(batch_, NowMs(), ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT));
  for (size_t i = from; i < from + added; ++i) Deliver(traffic_[i], true);
  login_.Watch(seen);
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

}  // namespace orbit::host
