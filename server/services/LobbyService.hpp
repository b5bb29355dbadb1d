#pragma once

#include "orbit/protocol/LoginMessages.hpp"
#include "server/services/PlayerUpdates.hpp"
#include "server/services/PlayersInGame.hpp"
#include "server/services/Ranking.hpp"
#include "server/services/ServiceContext.hpp"
#include "server/services/ServiceRegistry.hpp"

namespace orbit::server {

// The lobby's requests of a player in the game: shop, equip, strengthen and reset, head, name,
// sharing, guide, ranking and store receipts (the match queue is GameService's). Every change is
// one transaction; the updates it causes go out before its answer. A connection that has not
// entered is refused with each answer's failure code.
class LobbyService {
 public:
  static constexpr size_t kMaxNameCharacters = 16;
  static constexpr uint32_t kRankPageSize = Ranking::kPageSize;

  LobbyService(ServiceContext& context, const PlayerUpdates& updates, ServiceRegistry& registry);

  void HandleShop(Connection& c, const C2LRequestHandleShop& m);
  void MoveItem(Connection& c, const C2LRequestMoveItem& m);
  void Strengthen(Connection& c, const C2LRequestEquipStrengthen& m);
  void HandleHead(Connection& c, const C2LReqeustHandleHead& m);
  void SetName(Connection& c, const C2LRequestSetName& m);
  void QueryShare(Connection& c, const C2LRequestQueryShare& m);
  void GuideOver(Connection& c, const C2LNotifyGuideOver& m);
  void RankList(Connection& c, const C2LRequestRankList& m);
  void AllRankList(Connection& c, const C2GReqAllRankList& m);
  void VerifyPayIos(Connection& c, const C2LVerifyPayPlatformIos& m);

 private:
  // A ranking page as answer `id` (an empty one for another rank type).
  void SendRanking(Connection& c, MsgEnum id, Ranking::Answer answer, uint32_t rankType,
                   uint32_t start);
  void Refused(Connection& c, std::string_view what);

  ServiceContext& context_;
  const PlayerUpdates& updates_;
  rules::BlockedWords blocked_;
  Ranking ranking_;
};

}  // namespace orbit::server
