#pragma once

// A fuzz input is a sequence of frames: u16 message identifier, u16 body length (both
// little-endian), then the body; a last frame shorter than its length takes what is left.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace orbit::fuzz {

struct InputFrame {
  uint16_t id = 0;
  std::span<const uint8_t> body;
};

class FrameReader {
 public:
  explicit FrameReader(std::span<const uint8_t> input) : rest_(input) {}

  bool Next(InputFrame& frame) {
    if (rest_.size() < 4) return false;
    frame.id = static_cast<uint16_t>(rest_[0] | (rest_[1] << 8));
    size_t length =
        std::min<size_t>(static_cast<size_t>(rest_[2] | (rest_[3] << 8)), rest_.size() - 4);
    frame.body = rest_.subspan(4, length);
    rest_ = rest_.subspan(4 + length);
    return true;
  }

 private:
  std::span<const uint8_t> rest_;
};

inline void AppendFrame(std::vector<uint8_t>& out, uint16_t id, std::span<const uint8_t> body) {
  out.push_back(static_cast<uint8_t>(id & 0xFF));
  out.push_back(static_cast<uint8_t>(id >> 8));
  out.push_back(static_cast<uint8_t>(body.size() & 0xFF));
  out.push_back(static_cast<uint8_t>((body.size() >> 8) & 0xFF));
  out.insert(out.end(), body.begin(), body.end());
}

}  // namespace orbit::fuzz
