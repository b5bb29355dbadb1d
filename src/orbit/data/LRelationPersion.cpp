/*
 * Copies a relation record from the protocol into the model field by field; the null check comes
 * before the first assignment, so a failed fill never leaves a half-updated model.
 */
#include "orbit/data/LRelationPersion.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/CommonRecords.hpp"

namespace orbit {

void LRelationPersion::Fill(const stRelationPersion* record, Log& log) {
  if (record == nullptr) {
    log.Print("LRelationPersion Data error");
    return;
  }
  playerId = record->uiPlayerId;
  remark = record->szRemark;
  activeTime = record->uiActiveTime;
  intimate = record->uiIntimate;
  visitCounts = record->uiVisitCounts;
  praiseCounts = record->uiPraiseCounts;
  msgCounts = record->uiMsgCounts;
  visitCount = record->uiVisitCount;
  praiseCount = record->uiPraiseCount;
  chatCount = record->uiChatCount;
  persionType = record->uiPersionType;
}

}  // namespace orbit
