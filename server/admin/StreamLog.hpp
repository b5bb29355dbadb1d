#pragma once

#include <cstdio>
#include <mutex>
#include <string_view>

#include "orbit/platform/services/Log.hpp"

namespace orbit::server {

// The server's log: one line per event on a stream (stderr), safe from any thread.
class StreamLog final : public Log {
 public:
  explicit StreamLog(std::FILE* out) : out_(out) {}
  void Print(std::string_view line) override {
    std::lock_guard lock(mutex_);
    std::fprintf(out_, "orbit-server: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(out_);
  }

 private:
  std::mutex mutex_;
  std::FILE* out_;
};

}  // namespace orbit::server
