/*
 * Fills a player model from one record by plain copies, with the name as the only field that has a
 * fallback.
 */
#include "orbit/data/LBasePersion.hpp"

#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

void LBasePersion::Fill(const stBasePersion* record, Log& log) {
  // Checked before the first assignment, so a failed call never leaves a half-filled model.
  if (record == nullptr) {
    log.Print("LBasePersion Data error");
    return;
  }
  playerId = record->uiPlayerId;
  // Player 42 with an empty name is called "42".
  name = record->szName.empty() ? U64ToText(record->uiPlayerId) : record->szName;
  rank = record->uiRank;
  lv = record->uiLevel;
  headID = record->uiHeadId;
  logoutTime = record->uiLogoutTime;
  longitude = record->fLongitude;
  latitude = record->fLatitude;
  fans = record->uiFuns;
  concerneds = record->uiConcerneds;
  visitors = record->uiVisitors;
  praises = record->uiPraises;
  blacks = record->uiBlacks;
  ip = record->uiIP;
  port = record->uiPort;
}

}  // namespace orbit
