#pragma once

// The shared constants, enumerations and small helpers, grouped as `common`.

#include "orbit/common/Constants.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ItemEnums.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/common/cbit.hpp"

namespace orbit::common {

// The relation-bit test: true when the numbers are equal or share a set bit, so
// And_equal(bits, PersionType_Concerned) tells whether the followed bit is set.
inline bool And_equal(double a, double b) {
  return a == b || cbit::_and(a, b) != 0;
}

// True when exactly one of the two is true.
constexpr bool Xor(bool a, bool b) {
  return a != b;
}

}  // namespace orbit::common
