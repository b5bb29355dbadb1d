#pragma once

#include <cstdint>
#include <unordered_map>

#include "orbit/protocol/RelationMessages.hpp"
#include "server/services/PlayersInGame.hpp"
#include "server/services/ServiceContext.hpp"
#include "server/services/ServiceRegistry.hpp"
#include "server/store/RelationStore.hpp"

namespace orbit::server {

// The relation server on the instant-messaging channel: entering with the login signature, the
// own record with its counts, follow / unfollow / black-list / un-black-list / remark, the
// recommendations, the seek by id and the pages of the three lists, and the follow notices to
// the followed player while online. Answers carry eRelationResult codes; every change is one
// transaction. A connection that has not entered is answered with RelationResult_Loading.
class RelationService {
 public:
  static constexpr size_t kMaxRemarkBytes = 48;
  static constexpr uint16_t kMaxRecommend = 20;
  static constexpr uint8_t kMaxPageCount = 50;

  RelationService(ServiceContext& context, ServiceRegistry& registry);

  void Enter(Connection& c, const C2RRequestEnterRelation& m);
  void HandleRelation(Connection& c, const C2RRequestHandleRelation& m);
  void Recommend(Connection& c, const C2RRequestRecommend& m);
  void SeekById(Connection& c, const C2RRequestSeekByID& m);
  void RelationPage(Connection& c, const C2RRequestRelationPage& m);

  // The relation-channel connection of a player who has entered, or nullptr.
  Connection* Online(uint64_t playerId) const;

 private:
  struct Present {
    Connection* connection = nullptr;
    float longitude = 0.0f;
    float latitude = 0.0f;
  };
  // A player's profile with its counts; uiPlayerId 0 when there is no such player.
  stBasePersion BaseOf(int64_t playerId);
  // What `self` keeps about `other`, with the relation bits seen from `self`.
  stRelationPersion RelationOf(int64_t self, int64_t other);
  uint16_t Change(int64_t self, const C2RRequestHandleRelation& m);
  void Closed(Connection& c);

  ServiceContext& context_;
  RelationStore relations_;
  std::unordered_map<uint64_t, Present> present_;
};

}  // namespace orbit::server
