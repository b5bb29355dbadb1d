#pragma once

// What the server tests share: a clock and a log that the server's I/O thread may read and
// write while the test thread does too, a temporary folder, a raw socket client that speaks
// frames (for faults and for reading the exact order of a server's answers), a real client
// runtime on the TCP transport, and the orbit-server program as a child process.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/Runtime.hpp"
#include "orbit/platform/headless/HeadlessHost.hpp"
#include "orbit/platform/services/Clock.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/transport/tcp/TcpTransport.hpp"

namespace orbit::testing {

using namespace std::chrono_literals;
inline constexpr auto kWait = 5s;  // the longest any step of a test waits for the server

class SharedClock final : public Clock {
 public:
  explicit SharedClock(int64_t ms) : ms_(ms) {}
  int64_t NowMs() const override { return ms_.load(); }
  void Advance(int64_t ms) { ms_ += ms; }

 private:
  std::atomic<int64_t> ms_;
};

class SharedLog final : public Log {
 public:
  void Print(std::string_view line) override;
  std::vector<std::string> Lines() const;
  std::string Text() const;
  bool Has(std::string_view part) const;
  // Waits until a line holds `part`.
  bool WaitFor(std::string_view part, std::chrono::milliseconds timeout = kWait) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

struct RawFrame {
  uint16_t id = 0;
  std::vector<uint8_t> body;
};

// A blocking loopback socket with time-outs: writes any bytes, reads whole frames. `from` is
// the local address it connects from (attackers use 127.0.0.2 and up, so that the server's
// per-address limits never touch the good clients on 127.0.0.1); a receive buffer other than 0
// is set before connecting (a small one makes a client that does not read fill the server's
// queue sooner). An IPv6 `from` ("::1") connects to the server on ::1.
class RawClient {
 public:
  explicit RawClient(uint16_t port, const char* from = "127.0.0.1", int receiveBuffer = 0);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Write(std::span<const uint8_t> bytes);
  bool WriteFrame(uint16_t id, std::span<const uint8_t> body);
  template <Record T>
  bool Send(MsgEnum id, const T& record) {
    BinaryWriter w;
    Encode(w, record);
    return WriteFrame(ToWire(id), w.Bytes());
  }
  // The next frame, or nothing on time-out or when the server closed the connection.
  std::optional<RawFrame> Read(std::chrono::milliseconds timeout = kWait);
  // Reads frames until one of `id` comes; every identifier read on the way (that one last) is
  // appended to `seen`. Each read waits at most `timeout`.
  template <Record T>
  std::optional<T> Expect(MsgEnum id, std::vector<uint16_t>* seen = nullptr,
                          std::chrono::milliseconds timeout = kWait) {
    for (;;) {
      auto frame = Read(timeout);
      if (!frame) return std::nullopt;
      if (seen != nullptr) seen->push_back(frame->id);
      if (frame->id == ToWire(id)) {
        T record{};
        if (!Decode(std::span<const uint8_t>(frame->body), record)) return std::nullopt;
        return record;
      }
    }
  }
  void Shutdown();  // ends the client's side of the stream
  // True when the server closes the connection within the time-out (frames before are skipped).
  bool ClosedByServer(std::chrono::milliseconds timeout = kWait);
  bool Connected() const { return fd_ >= 0; }
  // A heartbeat answered within the time-out.
  bool Beat(std::chrono::milliseconds timeout = kWait);

 private:
  bool ReadExactly(uint8_t* out, size_t n, std::chrono::steady_clock::time_point deadline);
  int fd_ = -1;
};

// A guest's secret as a host makes one, at least 32 bytes (the server refuses shorter guest
// secrets), told apart by `seed`.
inline std::string GuestSecret(std::string_view seed) {
  return "host-made guest secret 0123456789 of " + std::string(seed);
}

// The number after `key` in a line of `admin status` ("connections 3, hash queued 0, ..."):
// "hash queued" in "..., hash queued 2, ..."; nothing when no such key is followed by a number.
std::optional<uint64_t> StatusCounter(std::string_view status, std::string_view key);

// A guest login (1007) and an account creation (1005) on a raw client: the answer, or its
// result code; nothing when none comes (within `timeout` for the login's answer).
std::optional<L2CGuestLoginResult> GuestLogin(RawClient& client, const std::string& name,
                                              const std::string& password,
                                              std::chrono::milliseconds timeout = kWait);
std::optional<uint16_t> CreateAccount(RawClient& client, const std::string& name,
                                      const std::string& password);

// Logs in as a guest and enters on a raw client; gives the account id (0 on failure).
uint64_t GuestEnter(RawClient& client, const std::string& name, const std::string& password);

// A real client: a runtime with all its managers on the TCP transport, made once both channels
// have connected.
struct TcpClientRuntime {
  TcpClientRuntime(uint16_t gamePort, uint16_t imPort,
                   std::chrono::milliseconds heartbeat = std::chrono::seconds(1));
  // Logs in as a guest and enters through the runtime; the account id, or 0.
  uint64_t GuestEnter(const std::string& name, const std::string& password);
  // A ranking request answered (a sign that the server serves this client).
  bool RankingAnswered();

  // Polls the transport on this thread until `done` holds; false on time-out.
  bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWait);

  HeadlessHost host;
  TcpTransport transport;
  Runtime runtime;
  InboundSink* inbound = nullptr;  // the host's own reader before the runtime, when set
};

// orbit-server as a child process, its stdout parsed for the two listening lines; its log
// (stderr) goes to `logPath` when one is given, else to the test's stderr.
class ServerProcess {
 public:
  ServerProcess(const std::string& dbPath, std::vector<std::string> extraArgs = {},
                std::string logPath = {});
  ~ServerProcess();  // SIGTERM and wait
  uint16_t gamePort = 0;
  uint16_t imPort = 0;
  int Stop();  // SIGTERM; the exit status
  int Kill();  // SIGKILL (a crash: nothing is flushed or closed); the exit status
  pid_t pid() const { return pid_; }

  // The log so far, and the lines holding `part` (logPath only).
  std::string LogText() const;
  size_t LogCount(std::string_view part) const;
  // Waits until `n` lines hold `part`.
  bool WaitForLog(std::string_view part, size_t n = 1,
                  std::chrono::milliseconds timeout = kWait) const;

 private:
  int Signal(int signal);
  pid_t pid_ = -1;
  int out_ = -1;
  std::string logPath_;
};

// Runs orbit-server once with these arguments (an operator's command); its exit status.
int RunServerCommand(const std::vector<std::string>& args);

}  // namespace orbit::testing
