/*
 * Keeps weak pointers to connections with waiting frames, then has them send or close together.
 */
#include "server/net/OutputGate.hpp"

#include "server/net/Connection.hpp"

namespace orbit::server {

void OutputGate::Held(Connection& c) {
  held_.push_back(c.weak_from_this());
}

void OutputGate::Release() {
  holding_ = false;
  // The walk uses its own list, so a Held call made during it cannot disturb the loop.
  releasing_.swap(held_);
  for (const auto& weak : releasing_) {
    if (auto c = weak.lock()) c->ReleaseHeld();
  }
  releasing_.clear();
}

void OutputGate::Fail(std::string_view reason) {
  holding_ = false;
  releasing_.swap(held_);
  for (const auto& weak : releasing_) {
    if (auto c = weak.lock()) c->Close(reason);
  }
  releasing_.clear();
}

}  // namespace orbit::server
