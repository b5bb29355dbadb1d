#pragma once

#include <cstdint>

namespace orbit {

// A small seeded generator (PCG32, XSH-RR output) and a uniform draw by rejection, so a pick
// depends only on the seed and not on the standard library's distribution code.
class Pcg32 {
 public:
  explicit Pcg32(uint64_t seed, uint64_t stream = kDefaultStream) { Seed(seed, stream); }

  void Seed(uint64_t seed, uint64_t stream = kDefaultStream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
  }

  uint32_t Next() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
  }

  // Uniform in [0, bound); bound must be above 0. Draws below 2^32 mod bound are rejected, so
  // every value is equally likely.
  uint32_t Below(uint32_t bound) {
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
      uint32_t r = Next();
      if (r >= threshold) return r % bound;
    }
  }

  // Uniform in [low, high]; high must not be below low.
  uint32_t Between(uint32_t low, uint32_t high) {
    uint32_t span = high - low + 1u;
    return span == 0 ? Next() : low + Below(span);
  }

 private:
  static constexpr uint64_t kMultiplier = 6364136223846793005ull;
  static constexpr uint64_t kDefaultStream = 54u;
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace orbit
