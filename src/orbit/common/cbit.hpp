#pragma once

#include <array>
#include <cstdint>

namespace orbit {

class Log;

// 32-bit operations on plain numbers. A number becomes 32 bits greedily from 2^31 down, so
// fractions are dropped, values below 0 give all zeros and values of 2^32-1 or more all ones.
// Shifts accept a count of 1 to 31 only: any other count gives 0, not the unshifted value.
struct cbit {
  // Most significant bit first.
  using Bits = std::array<uint8_t, 32>;

  static uint32_t ToU32(double number);
  static Bits d2b(double number);
  static uint32_t b2d(const Bits& bits);

  static uint32_t _and(double a, double b);
  static uint32_t _or(double a, double b);
  static uint32_t _xor(double a, double b);
  static uint32_t _not(double a);
  static uint32_t _lshift(double a, int64_t count);
  static uint32_t _rshift(double a, int64_t count);

  // Logs the bits as one text of 32 digits 0 and 1.
  static void print(Log& log, const Bits& bits);
};

}  // namespace orbit
