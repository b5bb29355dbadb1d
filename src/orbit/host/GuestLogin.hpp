#pragma once

#include <cstdint>
#include <string>

#include "orbit/platform/services/HostTransport.hpp"
#include "orbit/protocol/HostMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {
class HostInbound;
}

namespace orbit::host {

class HostLink;
class HostSession;

// A host session's login as the remembered guest: the guest login, the enter and the relation
// entry with the login's signature; the same again whenever a channel has connected again
// since the last login (a restarted server, a lost link); logged out and held there after the
// server's G2HClosing (a kick, a login elsewhere) or a refused login, until LogIn. Part of the
// session: it reads the session's link and client and waits by pumping it.
class GuestLogin {
 public:
  explicit GuestLogin(HostSession& session) : s_(session) {}

  // Adds the login's messages to the host's table.
  void Register(HostInbound& inbound);
  // A new client: the next entered login starts it.
  void Reset();
  // The first login of a client, waiting for the channels and the answers.
  bool Login(std::string& error);
  // The user's `login`: after a kick or a refusal.
  bool LogIn(std::string& error);
  // The channels as they stood before a batch was taken: every frame of a connection that
  // closed before this look is in the batch, so the batch's G2HClosing is seen before the
  // reconnect that follows it.
  struct LinkSeen {
    bool up[2] = {false, false};
    uint64_t connects[2] = {0, 0};
  };
  static LinkSeen Look(const HostLink& link);
  // After each batch, with the look taken before it: lost channels, a reconnect to log in
  // after, a login that went silent.
  void Watch(const LinkSeen& seen);

  bool Entered() const { return phase_ == Phase::Ready; }
  bool HeldDown() const { return held_; }
  uint64_t AccountId() const { return accountId_; }

 private:
  enum class Phase : uint8_t { LoggingIn, Entering, Ready, Failed };

  void OnGuestLogin(const L2CGuestLoginResult& result);
  void OnEnter(const L2CAckEnterResult& result);
  void OnRelationEnter(const R2CAckEnterRelationResult& result);
  void OnClosing(const G2HClosing& closing);

  void Send();
  void EnterRelations();
  void Fail(std::string reason, bool hold);
  bool WaitUp(Channel channel, int64_t deadline);
  bool WaitAnswered(std::string& error);
  void WaitRelations();

  HostSession& s_;
  Phase phase_ = Phase::Ready;
  std::string failure_;
  uint64_t accountId_ = 0;
  bool held_ = false;
  bool started_ = false;          // the client has started: later logins only enter again
  bool relationPending_ = false;  // entered, the relation channel not up yet
  bool relationRefused_ = false;
  uint64_t loginConnects_[2] = {};  // the channels' connect counts the last login was made on
  bool wasUp_[2] = {};
  uint64_t connectsSeen_[2] = {};
  int64_t upSinceMs_[2] = {};  // steady clock
  int64_t sentMs_ = 0;         // steady clock
};

}  // namespace orbit::host
