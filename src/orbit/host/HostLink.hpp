#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/services/HostTransport.hpp"

namespace orbit::host {

// "game" or "relation", as the session's events name the channels.
inline std::string_view ChannelName(Channel channel) {
  return channel == Channel::Game ? "game" : "relation";
}

// An operator's change to one account, as the operator wrote it: "level=20", "diamonds+=500",
// "item=30010110" (the server's grammar, docs/server.md, which the server reads and checks).
struct Grant {
  std::vector<std::string> changes;
};

// What a host session talks through: a server's two channels, or nothing. The session hands
// the link's transport to the runtime, so what the client sends goes straight to the link (the
// socket's queue); what arrives comes back as an inbound batch (TcpTransport's AppendInbound
// format) that the session keeps in its traffic history and delivers from there.
class HostLink {
 public:
  virtual ~HostLink() = default;
  // The runtime's host transport.
  virtual HostTransport& Transport() = 0;
  // False when nothing can ever arrive (no server, a replay).
  virtual bool Online() const = 0;
  // Whether a channel is connected now; a send on a channel that is down is not made.
  virtual bool Up(Channel channel) const {
    (void)channel;
    return Online();
  }
  // How many times a channel has connected since the link started.
  virtual uint64_t Connects(Channel channel) const {
    (void)channel;
    return 0;
  }
  // Held, the channels are closed and not connected again until released (a session the server
  // has logged out); a link without connections of its own ignores it.
  virtual void Hold(bool held) { (void)held; }
  // Waits up to timeoutMs (0: no wait) until something has arrived; true when it has.
  virtual bool Wait(int timeoutMs) = 0;
  // Swaps `batch` (cleared first) with what arrived since the last call, oldest first.
  virtual void Take(std::vector<uint8_t>& batch) = 0;
  // One line for the user: where the link goes, or why there is none.
  virtual std::string Describe() const = 0;
  // Applies a grant to the named account; only a server running in this process can. True
  // with what changed in `said` ("ann: level 1 -> 20"), false with why not.
  virtual bool ApplyGrant(const std::string& account, const Grant& grant, std::string& said) {
    (void)account;
    (void)grant;
    said = "grant needs the embedded server; " + Describe();
    return false;
  }
};

// No server: what the client sends goes nowhere and nothing arrives but what the session is
// given (Inject).
class OfflineLink final : public HostLink {
 public:
  explicit OfflineLink(std::string why) : why_(std::move(why)) {}
  HostTransport& Transport() override { return nowhere_; }
  bool Online() const override { return false; }
  bool Wait(int) override { return false; }
  void Take(std::vector<uint8_t>& batch) override { batch.clear(); }
  std::string Describe() const override { return why_; }

 private:
  struct Nowhere final : HostTransport {
    void Send(Channel, uint16_t, std::span<const uint8_t>) override {}
  };
  std::string why_;
  Nowhere nowhere_;
};

}  // namespace orbit::host
