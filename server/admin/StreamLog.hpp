#pragma once

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "orbit/platform/services/Log.hpp"

namespace orbit::server {

// The server's log: one line per event on a stream (stderr), safe from any thread. Print only
// appends the line to a buffer; a thread of the log's own writes and flushes what has come, so
// the server's I/O thread never waits on the stream. The lines still to write go out when the
// log is destroyed.
class StreamLog final : public Log {
 public:
  explicit StreamLog(std::FILE* out) : out_(out), writer_([this] { Write(); }) {}
  ~StreamLog() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  StreamLog(const StreamLog&) = delete;
  StreamLog& operator=(const StreamLog&) = delete;

  void Print(std::string_view line) override {
    {
      std::lock_guard lock(mutex_);
      queued_.append("orbit-server: ");
      queued_.append(line);
      queued_.push_back('\n');
    }
    wake_.notify_one();
  }

 private:
  void Write() {
    std::string writing;  // the buffers swap, so neither is made again for each line
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
      if (queued_.empty() && stop_) return;
      writing.swap(queued_);
      lock.unlock();
      std::fwrite(writing.data(), 1, writing.size(), out_);
      std::fflush(out_);
      writing.clear();
      lock.lock();
    }
  }

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string queued_;
  bool stop_ = false;
  std::thread writer_;  // last: it starts once the rest is made
};

}  // namespace orbit::server
