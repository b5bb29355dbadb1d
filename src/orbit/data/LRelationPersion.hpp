#pragma once

#include <cstdint>
#include <string>

namespace orbit {

class Log;
struct stRelationPersion;

// One player's relation to the asking player. A new one holds 0 in every number and an empty
// remark.
class LRelationPersion {
 public:
  // Takes every field of the record; an absent record logs "LRelationPersion Data error" and
  // leaves the model as it was.
  void Fill(const stRelationPersion* record, Log& log);

  uint64_t playerId = 0;
  std::string remark;
  uint32_t activeTime = 0;
  uint32_t intimate = 0;
  uint32_t visitCounts = 0;
  uint32_t praiseCounts = 0;
  uint32_t msgCounts = 0;
  uint32_t visitCount = 0;
  uint32_t praiseCount = 0;
  uint32_t chatCount = 0;
  uint32_t persionType = 0;  // relation bits: friend 1, followed 2, fan 4, black-listed 8
};

}  // namespace orbit
