#include "orbit/host/GuestLogin.hpp"

#include <algorithm>

#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/host/HostInbound.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/host/SteadyTime.hpp"
#include "orbit/protocol/Codec.hpp"

namespace orbit::host {

namespace {

// How long a login after a reconnect waits for the relation channel to come back too.
constexpr int64_t kRelationGraceMs = 2000;

size_t Index(Channel channel) {
  return channel == Channel::Game ? 0 : 1;
}

}  // namespace

void GuestLogin::Register(HostInbound& inbound) {
  inbound.On<&GuestLogin::OnGuestLogin>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT, *this);
  inbound.On<&GuestLogin::OnEnter>(MsgEnum::LOGIN_ACK_CLIENT_ENTER_RESULT, *this);
  inbound.On<&GuestLogin::OnRelationEnter>(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, *this);
  inbound.OnEither<&GuestLogin::OnClosing>(kHostClosingId, *this, "G2HClosing");
}

void GuestLogin::Reset() {
  started_ = false;
  relationRefused_ = false;
  relationPending_ = false;
}

bool GuestLogin::Login(std::string& error) {
  if (!s_.online_) {
    s_.Enter();
    started_ = true;
    phase_ = Phase::Ready;
    return true;
  }
  phase_ = Phase::LoggingIn;
  if (s_.replaying_) return true;
  sentMs_ = SteadyMs();  // the wait for the channel counts in the login's time
  int64_t deadline = sentMs_ + s_.options_.loginTimeoutMs;
  if (!WaitUp(Channel::Game, deadline)) {
    error =
        "the game channel did not connect in " + std::to_string(s_.options_.loginTimeoutMs) + " ms";
    phase_ = Phase::Failed;
    return false;
  }
  WaitUp(Channel::IM, deadline);  // without it the session goes on, and says so
  Send();
  return WaitAnswered(error);
}

bool GuestLogin::LogIn(std::string& error) {
  if (s_.replaying_ && s_.online_) {  // the recording holds the answers
    held_ = false;
    phase_ = Phase::LoggingIn;
    return true;
  }
  if (!s_.online_) {
    error = "login needs a server, and " + s_.link_->Describe();
    return false;
  }
  if (held_) {
    // The link was held down with the session: it connects again now, for this login.
    s_.link_->Hold(false);
    int64_t deadline = SteadyMs() + s_.options_.loginTimeoutMs;
    if (WaitUp(Channel::Game, deadline)) WaitUp(Channel::IM, deadline);
  }
  if (!s_.link_->Up(Channel::Game)) {
    error = "the game channel is down: " + s_.link_->Describe();
    return false;
  }
  held_ = false;
  Send();
  return WaitAnswered(error);
}

void GuestLogin::Send() {
  C2LGuestLogin login;
  login.szName = s_.options_.guest.name;
  login.szPassword = s_.options_.guest.secret;
  login.uiServerId = 1;
  phase_ = Phase::LoggingIn;
  failure_.clear();
  loginConnects_[0] = s_.link_->Connects(Channel::Game);
  loginConnects_[1] = s_.link_->Connects(Channel::IM);
  sentMs_ = SteadyMs();
  relationRefused_ = false;
  s_.SendHost(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN, login);
}

GuestLogin::LinkSeen GuestLogin::Look(const HostLink& link) {
  LinkSeen seen;
  for (Channel channel : {Channel::Game, Channel::IM}) {
    seen.up[Index(channel)] = link.Up(channel);
    seen.connects[Index(channel)] = link.Connects(channel);
  }
  return seen;
}

void GuestLogin::Watch(const LinkSeen& seen) {
  if (!s_.online_ || s_.replaying_) return;
  for (Channel channel : {Channel::Game, Channel::IM}) {
    size_t i = Index(channel);
    bool up = seen.up[i];
    uint64_t connects = seen.connects[i];
    // A channel that went down and came back between two looks was lost all the same; while
    // held down, the link is closed on purpose.
    if (wasUp_[i] && (!up || connects > connectsSeen_[i]) && !held_)
      s_.Event("lost the " + std::string(ChannelName(channel)) + " channel; reconnecting");
    if (up && (!wasUp_[i] || connects > connectsSeen_[i])) upSinceMs_[i] = SteadyMs();
    wasUp_[i] = up;
    connectsSeen_[i] = connects;
  }
  bool waiting = phase_ == Phase::LoggingIn || phase_ == Phase::Entering;
  if (waiting && SteadyMs() - sentMs_ > s_.options_.loginTimeoutMs) {
    Fail("no answer from the login server in " + std::to_string(s_.options_.loginTimeoutMs) + " ms",
         false);
    return;
  }
  const size_t game = Index(Channel::Game), im = Index(Channel::IM);
  if (phase_ == Phase::Ready && relationPending_ && seen.up[im]) EnterRelations();
  // Either channel connected again since the last login: the server has forgotten it.
  bool again = seen.connects[game] > loginConnects_[0] || seen.connects[im] > loginConnects_[1];
  if (!again || held_ || waiting || !started_ || !seen.up[game]) return;
  // A restarted server brings both channels back: one login for both, unless the relation
  // channel stays away.
  if (!seen.up[im] && SteadyMs() - upSinceMs_[0] < kRelationGraceMs) return;
  s_.Event("connected again: logging in as " + s_.options_.guest.name);
  Send();
}

void GuestLogin::Fail(std::string reason, bool hold) {
  phase_ = Phase::Failed;
  failure_ = std::move(reason);
  if (hold && !held_ && !s_.replaying_) s_.link_->Hold(true);  // no reconnecting meanwhile
  held_ = held_ || hold;
  s_.Event(hold ? failure_ + "; logged out until login" : failure_);
}

void GuestLogin::OnGuestLogin(const L2CGuestLoginResult& result) {
  if (phase_ != Phase::LoggingIn) return;
  if (result.uiResult != common::LoginResult_Success) {
    return Fail(
        "the login server refused the guest login (code " + std::to_string(result.uiResult) + ")",
        true);
  }
  accountId_ = result.uiAccountId;
  s_.host_->loginData.time = result.uiTime;
  s_.host_->loginData.sign = result.szSign;
  phase_ = Phase::Entering;
  s_.SendHost(
      MsgEnum::CLIENT_REQUEST_LOGIN_ENTER,
      C2LRequestEnter{
          .uiAccountId = result.uiAccountId, .uiTime = result.uiTime, .szSign = result.szSign});
}

void GuestLogin::OnEnter(const L2CAckEnterResult& result) {
  if (phase_ != Phase::Entering) return;
  if (result.uiResult != common::EnterResult_Success) {
    return Fail("the login server refused to enter (code " + std::to_string(result.uiResult) + ")",
                true);
  }
  phase_ = Phase::Ready;
  EnterRelations();
  if (started_) return s_.Event("logged in again as " + s_.options_.guest.name);
  started_ = true;
  s_.Enter();
}

void GuestLogin::OnClosing(const G2HClosing& closing) {
  Fail("the server closed the connection: " + closing.text, true);
}

void GuestLogin::OnRelationEnter(const R2CAckEnterRelationResult& result) {
  if (result.uiResult == common::RelationResult_Success) return;
  relationRefused_ = true;
  s_.host_->log.Print("lobby: the relation server refused to enter (code " +
                      std::to_string(result.uiResult) + ")");
}

void GuestLogin::EnterRelations() {
  // The player's record has arrived before the enter answer, and LoginData holds the login's
  // signature: the host enters the relation server with them (a headless host has no
  // position: 0, 0 reads as offline).
  relationPending_ = !s_.link_->Up(Channel::IM);
  if (!relationPending_) s_.runtime_->playerRelationMgr.RequestEnterRelation(0, 0);
}

bool GuestLogin::WaitUp(Channel channel, int64_t deadline) {
  while (!s_.link_->Up(channel)) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0) return false;
    s_.Pump(static_cast<int>(std::min<int64_t>(left, 20)));
  }
  return true;
}

bool GuestLogin::WaitAnswered(std::string& error) {
  int timeout = s_.options_.loginTimeoutMs;
  int64_t deadline = SteadyMs() + timeout;
  while (phase_ == Phase::LoggingIn || phase_ == Phase::Entering) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !s_.link_->Online()) break;
    s_.Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
  if (phase_ != Phase::Ready) {
    error = phase_ == Phase::Failed
                ? failure_
                : "no answer from the login server in " + std::to_string(timeout) + " ms";
    return false;
  }
  WaitRelations();
  return true;
}

void GuestLogin::WaitRelations() {
  // The relation server is a service of its own: without it the session goes on, and says so.
  int timeout = s_.options_.loginTimeoutMs;
  int64_t deadline = SteadyMs() + timeout;
  while (!s_.runtime_->playerRelationMgr.HasSelfRelationInfo() && !relationRefused_) {
    int64_t left = deadline - SteadyMs();
    if (left <= 0 || !s_.link_->Online()) {
      s_.host_->log.Print("lobby: no relation record from the relation server in " +
                          std::to_string(timeout) + " ms");
      return;
    }
    s_.Pump(static_cast<int>(std::min<int64_t>(left, 50)));
  }
}

}  // namespace orbit::host
