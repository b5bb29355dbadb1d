#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace orbit {

class DataUtil;
struct stAttribute;

// The player's combat attributes as the last attribute message gave them; every value is absent
// until the first one. AttrIDs is the shown list, sorted once by the attribute table's order.
class LPlayerAttr {
 public:
  explicit LPlayerAttr(const DataUtil& data);

  void Update(const stAttribute& attr);
  // The value an attribute id (1 to 14) addresses; absent outside that range or before the
  // first attribute message.
  std::optional<uint32_t> ValueOf(uint32_t attrId) const;

  std::array<uint32_t, 4> AttrIDs{1, 2, 3, 5};
  std::optional<uint32_t> hp, force, captain, morale, captainless, speed, produce, operateA,
      operateB, operateC, assist, beassist, maxtroops, mintroops, recover;
};

}  // namespace orbit
