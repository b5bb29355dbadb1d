/*
 * Holds a player's attribute values and gives them out by attribute id. Construction sorts the id
 * list by the attribute table's sort column, Update overwrites the values from a record, and
 * ValueOf reads one back, so a caller can walk the sorted ids and ask for each value.
 */
#include "orbit/data/LPlayerAttr.hpp"

#include <algorithm>

#include "orbit/config/DataUtil.hpp"
#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

LPlayerAttr::LPlayerAttr(const DataUtil& data) {
  auto sortOf = [&data](uint32_t id) {
    const auto* row = data.GetAttr(id);
    // An id without a table row sorts behind every lower sort value.
    return row != nullptr ? row->AttrSort : INT32_MAX;
  };
  // The sort is not stable, so ids with equal sort values may land in either order.
  std::sort(AttrIDs.begin(), AttrIDs.end(),
            [&](uint32_t a, uint32_t b) { return sortOf(a) < sortOf(b); });
}

void LPlayerAttr::Update(const stAttribute& attr) {
  hp = attr.uiHP;
  force = attr.uiForce;
  captain = attr.uiCaptain;
  morale = attr.uiMorale;
  captainless = attr.uiCaptainless;
  speed = attr.uiSpeed;
  produce = attr.uiProduce;
  operateA = attr.uiOperateA;
  operateB = attr.uiOperateB;
  operateC = attr.uiOperateC;
  assist = attr.uiAssist;
  beassist = attr.uiBeAssist;
  maxtroops = attr.uiMaxTroops;
  mintroops = attr.uiMinTroops;
  recover = attr.uiRecover;
}

// Ids 1 to 14 have a value; 0 or 15 gives absent, which differs from a value of 0. No id leads to
// hp.
std::optional<uint32_t> LPlayerAttr::ValueOf(uint32_t attrId) const {
  switch (attrId) {
    case 1:
      return force;
    case 2:
      return captain;
    case 3:
      return morale;
    case 4:
      return captainless;
    case 5:
      return speed;
    case 6:
      return produce;
    case 7:
      return operateA;
    case 8:
      return operateB;
    case 9:
      return operateC;
    case 10:
      return assist;
    case 11:
      return beassist;
    case 12:
      return maxtroops;
    case 13:
      return mintroops;
    case 14:
      return recover;
    default:
      return std::nullopt;
  }
}

}  // namespace orbit
