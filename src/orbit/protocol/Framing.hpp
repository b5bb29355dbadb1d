#pragma once

// A message on a stream transport (TCP): u16 identifier, u32 body length, then the body, both
// numbers little-endian. Every frame is built by AppendFrame and every header read by
// DecodeFrameHeader, so the client, the server and the tools agree on the header and the limit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace orbit {

inline constexpr size_t kFrameHeaderSize = 6;

// The largest body either end accepts: 1 MiB. The codec caps every text and list at 65535
// bytes or elements, and the largest messages real data produce (a whole inventory, a ranking
// page, a relation page, a receipt text at its 65535-byte maximum) stay far below it; a frame
// announcing more is a fault, refused before any byte of its body is read or buffered.
inline constexpr uint32_t kMaxFrameBody = 1u << 20;

struct FrameHeader {
  uint16_t id = 0;
  uint32_t length = 0;
};

inline std::array<uint8_t, kFrameHeaderSize> EncodeFrameHeader(uint16_t id, uint32_t length) {
  return {static_cast<uint8_t>(id),           static_cast<uint8_t>(id >> 8),
          static_cast<uint8_t>(length),       static_cast<uint8_t>(length >> 8),
          static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
}

inline FrameHeader DecodeFrameHeader(std::span<const uint8_t, kFrameHeaderSize> b) {
  return {static_cast<uint16_t>(b[0] | (b[1] << 8)),
          static_cast<uint32_t>(b[2]) | (static_cast<uint32_t>(b[3]) << 8) |
              (static_cast<uint32_t>(b[4]) << 16) | (static_cast<uint32_t>(b[5]) << 24)};
}

// Appends one whole frame (header, then body) to `out`: the one way a frame is built. A body
// no u32 can count is not framed.
inline void AppendFrame(std::vector<uint8_t>& out, uint16_t id, std::span<const uint8_t> body) {
  if (body.size() > UINT32_MAX) return;
  auto length = static_cast<uint32_t>(body.size());
  auto header = EncodeFrameHeader(id, length);
  size_t at = out.size();
  out.resize(at + kFrameHeaderSize + length);
  uint8_t* to = out.data() + at;
  std::memcpy(to, header.data(), kFrameHeaderSize);
  if (length != 0) std::memcpy(to + kFrameHeaderSize, body.data(), length);
}

// One whole frame in a vector of its own (tests and tools; a connection appends to its buffer).
inline std::vector<uint8_t> MakeFrame(uint16_t id, std::span<const uint8_t> body) {
  std::vector<uint8_t> frame;
  frame.reserve(kFrameHeaderSize + body.size());
  AppendFrame(frame, id, body);
  return frame;
}

}  // namespace orbit
