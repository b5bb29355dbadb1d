#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orbit {

// Copies n bytes without a library call when n is at most 16: most texts on the wire are
// names of 4 to 16 bytes, two overlapping word moves each.
inline void CopyShort(void* to, const void* from, size_t n) {
  auto* d = static_cast<uint8_t*>(to);
  const auto* s = static_cast<const uint8_t*>(from);
  if (n >= 8 && n <= 16) {
    uint64_t head, tail;
    std::memcpy(&head, s, 8);
    std::memcpy(&tail, s + n - 8, 8);
    std::memcpy(d, &head, 8);
    std::memcpy(d + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head, tail;
    std::memcpy(&head, s, 4);
    std::memcpy(&tail, s + n - 4, 4);
    std::memcpy(d, &head, 4);
    std::memcpy(d + n - 4, &tail, 4);
  } else if (n != 0) {
    std::memcpy(d, s, n);
  }
}

}  // namespace orbit
