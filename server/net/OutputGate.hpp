#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace orbit::server {

class Connection;

// Answers held back until the writes before them are committed (group commit): while the gate
// holds, every connection's frames wait in its own buffer, in order; Release sends them all,
// Fail closes the connections that had any (their answers would tell of writes that were not
// kept). One per server, on its I/O thread.
class OutputGate {
 public:
  bool Holding() const { return holding_; }
  void Hold() { holding_ = true; }
  // `c` holds frames now (called once per holding).
  void Held(Connection& c);
  void Release();
  void Fail(std::string_view reason);

 private:
  bool holding_ = false;
  std::vector<std::weak_ptr<Connection>> held_;
  std::vector<std::weak_ptr<Connection>> releasing_;
};

}  // namespace orbit::server
