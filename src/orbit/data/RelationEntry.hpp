#pragma once

#include "orbit/data/LBasePersion.hpp"
#include "orbit/data/LRelationPersion.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

// One entry of a relation list: who the player is and how the player relates to the user.
struct RelationEntry {
  LBasePersion ubase;
  LRelationPersion relation;

  static RelationEntry From(const stPersion& record, Log& log) {
    RelationEntry entry;
    entry.ubase.Fill(&record.ubase, log);
    entry.relation.Fill(&record.relation, log);
    return entry;
  }
};

}  // namespace orbit
