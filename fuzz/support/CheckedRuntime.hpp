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
//   container of the client's state to double, plus what the screens draw (kCapBase + 16 x
//   body + 2 x state growth + 2 x kBytesPerScreenObject x the scene's objects after it);
// - the client's state: what the heap grew by while the client handled messages (so nothing
//   the fuzzer or the test allocates between them) stays within kStateBase +
//   kStatePerBodyByte x the body bytes received + kBytesPerScreenObject x the scene's objects;
// - the screens: the scene's objects stay within kObjectsBase + kObjectsPerBodyByte x the body
//   bytes received, so a redraw that keeps the rows it replaces is seen.
// A fault ends the run with a message on stderr (and, under libFuzzer, a saved reproducer).
class CheckedRuntime {
 public:
  static constexpr size_t kCapPerBodyByte = 16;
  static constexpr size_t kCapBase = 4096;
  static constexpr size_t kStatePerBodyByte = 8;
  static constexpr size_t kStateBase = 128 * 1024;
  // Every screen open at once takes about 1,300 objects and 400 KB, at most 1.7 KB an object
  // (its nodes, texts, bindings and pool items).
  static constexpr size_t kBytesPerScreenObject = 2048;
  static constexpr size_t kObjectsBase = 4096;
  static constexpr size_t kObjectsPerBodyByte = 4;
  // Above this an allocation ends the run at once, before the size is judged.
  static constexpr size_t kHardCap = 16 * 1024 * 1024;

  CheckedRuntime();
  ~CheckedRuntime();
  CheckedRuntime(const CheckedRuntime&) = delete;
  CheckedRuntime& operator=(const CheckedRuntime&) = delete;

  void Dispatch(uint16_t id, std::span<const uint8_t> body);

  Runtime& Get() { return *runtime_; }
  // What the client's state has grown by since start-up (0 when it shrank).
  size_t StateBytes() const { return state_ > 0 ? static_cast<size_t>(state_) : 0; }
  HeadlessHost& Host() { return headless_; }

 private:
  class LastLineLog;
  struct Reencoder;

  HeadlessHost headless_;
  std::unique_ptr<LastLineLog> log_;
  std::unique_ptr<Reencoder> reencoder_;
  std::unique_ptr<Runtime> runtime_;
  Subscriptions reencoding_;  // every row's re-encoder; ends before the runtime
  int64_t state_ = 0;         // net heap growth while the client handled messages
  size_t received_ = 0;
};

// The identifier a name or number gives (a MsgEnum name, a definition name or a decimal id)
// among the message table's rows; false when none.
bool ResolveMessage(std::string_view text, uint16_t& id);

}  // namespace orbit::fuzz
