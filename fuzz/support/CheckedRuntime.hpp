#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"

namespace orbit::fuzz {

// A runtime on the headless host with a re-encoder subscribed to every identifier, and the
// checks every inbound frame must pass (see docs/fuzzing.md):
// - exactly one outcome: the record reaches the subscriber once and encodes back to exactly
//   the bytes it was read from, or one log line says why it was not dispatched;
// - per message: no single allocation beyond what the body justifies, plus room for a
//   container of the client's state to double (kCapBase + 16 x body + 2 x state growth);
// - the client's state: the live heap beyond what the runtime held after start-up stays
//   within kStateBase + kStatePerBodyByte x the body bytes received since.
// A fault ends the run with a message on stderr (and, under libFuzzer, a saved reproducer).
class CheckedRuntime {
 public:
  static constexpr size_t kCapPerBodyByte = 16;
  static constexpr size_t kCapBase = 4096;
  static constexpr size_t kStatePerBodyByte = 8;
  static constexpr size_t kStateBase = 128 * 1024;

  CheckedRuntime();
  ~CheckedRuntime();
  CheckedRuntime(const CheckedRuntime&) = delete;
  CheckedRuntime& operator=(const CheckedRuntime&) = delete;

  void Dispatch(uint16_t id, std::span<const uint8_t> body);

  Runtime& Get() { return *runtime_; }

 private:
  class LastLineLog;
  struct Reencoder;

  HeadlessHost headless_;
  std::unique_ptr<LastLineLog> log_;
  std::unique_ptr<Reencoder> reencoder_;
  std::unique_ptr<Runtime> runtime_;
  size_t baseline_ = 0;
  size_t received_ = 0;
};

// The identifier a name or number gives (a MsgEnum name, a definition name or a decimal id)
// among the message table's rows; false when none.
bool ResolveMessage(std::string_view text, uint16_t& id);

}  // namespace orbit::fuzz
