/*
 * Bitwise arithmetic on doubles: the operators turn their operands into clamped 32-bit whole
 * numbers with ToU32, while d2b and b2d carry such a value to an array of digits and back.
 */
#include "orbit/common/cbit.hpp"

#include <cmath>
#include <string>

#include "orbit/platform/services/Log.hpp"

namespace orbit {

uint32_t cbit::ToU32(double number) {
  if (!(number >= 0)) return 0;  // NaN too
  // Has to come before the cast, because converting a double outside the uint32_t range is
  // undefined behaviour.
  if (number >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(std::floor(number));
}

cbit::Bits cbit::d2b(double number) {
  uint32_t value = ToU32(number);
  Bits bits{};
  // Element 0 takes bit 31, so 5 sets only elements 29 and 31.
  for (int i = 0; i < 32; ++i) bits[i] = (value >> (31 - i)) & 1u;
  return bits;
}

uint32_t cbit::b2d(const Bits& bits) {
  uint32_t value = 0;
  for (uint8_t bit : bits) value = (value << 1) | (bit != 0 ? 1u : 0u);
  return value;
}

uint32_t cbit::_and(double a, double b) {
  return ToU32(a) & ToU32(b);
}
uint32_t cbit::_or(double a, double b) {
  return ToU32(a) | ToU32(b);
}
uint32_t cbit::_xor(double a, double b) {
  return ToU32(a) ^ ToU32(b);
}
uint32_t cbit::_not(double a) {
  return ~ToU32(a);
}

uint32_t cbit::_lshift(double a, int64_t count) {
  if (count < 1 || count > 31) return 0;
  return ToU32(a) << count;
}

uint32_t cbit::_rshift(double a, int64_t count) {
  if (count < 1 || count > 31) return 0;
  return ToU32(a) >> count;
}

void cbit::print(Log& log, const Bits& bits) {
  std::string line(32, '0');
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] != 0) line[i] = '1';
  }
  log.Print(line);
}

}  // namespace orbit
