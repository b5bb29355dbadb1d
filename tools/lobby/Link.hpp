#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orbit/platform/headless/InMemoryTransport.hpp"

namespace orbit::lobby {

// An operator's change to one account: the values given are set, the rest stay.
struct Grant {
  std::optional<int64_t> level, gold, diamond, cups, itemId;
};

// The shell's connection to the servers. The client always sends into the headless host's
// in-memory transport; the shell forwards what it sent through a link and hands back what
// arrived, so one loop serves a real server, a test peer and a replay alike.
class Link {
 public:
  virtual ~Link() = default;
  virtual void Send(const Frame& frame) = 0;
  // Waits up to timeoutMs (0: only what is there) and appends every frame that arrived.
  virtual void Poll(int timeoutMs, std::vector<Frame>& arrived) = 0;
  // False when nothing can ever arrive (no server, a replay).
  virtual bool Connected() const = 0;
  // One line for the user: where the link goes, or why it is down.
  virtual std::string Describe() const = 0;
  // Applies a grant to the named account; only a server running in this process can. False
  // with a one-line reason.
  virtual bool ApplyGrant(const std::string& account, const Grant& grant, std::string& error) {
    (void)account;
    (void)grant;
    error = "grant needs the embedded server; " + Describe();
    return false;
  }
};

// No server: outbound frames go nowhere and nothing arrives but what the shell injects.
class NoLink final : public Link {
 public:
  explicit NoLink(std::string why) : why_(std::move(why)) {}
  void Send(const Frame&) override {}
  void Poll(int, std::vector<Frame>&) override {}
  bool Connected() const override { return false; }
  std::string Describe() const override { return why_; }

 private:
  std::string why_;
};

}  // namespace orbit::lobby
