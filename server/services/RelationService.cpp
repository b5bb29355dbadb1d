/*
 * Serves the follow, block and player search requests of the relation channel. A connection must
 * pass Enter first, which ties it to a player and lists it in present_; the other handlers read
 * that player from the connection, not from the message, and answer Loading when there is none.
 * Rows are directed, from an owner to another player, and both the shown counts and the relation
 * bits are worked out from them at each request. A StoreError ends in a logged DBErr answer rather
 * than leaving the handler.
 */
#include "server/services/RelationService.hpp"

#include <algorithm>

#include "orbit/common/RelationEnums.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/HostMessages.hpp"

namespace orbit::server {

using namespace orbit::common;

namespace {
uint32_t Count32(int64_t n) {
  return static_cast<uint32_t>(std::clamp<int64_t>(n, 0, UINT32_MAX));
}
}  // namespace

// relations_ works on the store's own database, so the transaction Change begins on the store
// covers its writes. The registry's handlers refer to this object, which therefore must stay in
// place while messages are dispatched.
RelationService::RelationService(ServiceContext& context, ServiceRegistry& registry)
    : context_(context), relations_(context.store().db()) {
  registry.On<&RelationService::Enter>(MsgEnum::CLIENT_REQUEST_RELATION_ENTER, *this);
  registry.On<&RelationService::HandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION,
                                                *this);
  registry.On<&RelationService::Recommend>(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND, *this);
  registry.On<&RelationService::SeekById>(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID, *this);
  registry.On<&RelationService::RelationPage>(MsgEnum::CLIENT_REQUEST_RELATION_RELATION_PAGE,
                                              *this);
  registry.OnClose([this](Connection& c) { Closed(c); });
}

Connection* RelationService::Online(uint64_t playerId) const {
  auto it = present_.find(playerId);
  return it != present_.end() ? it->second.connection : nullptr;
}

// Entries are matched by connection, not by player id, so the late close of a replaced connection
// leaves the newer one listed.
void RelationService::Closed(Connection& c) {
  if (c.channel() != Channel::IM) return;
  std::erase_if(present_, [&](const auto& entry) { return entry.second.connection == &c; });
}

// Gives an empty record, with player id 0, for an id without an avatar; SeekById relies on that.
// Does several store reads per player, which a page or a recommendation repeats for each row, and
// leaves a StoreError to the caller.
stBasePersion RelationService::BaseOf(int64_t playerId) {
  auto avatar = context_.store().LoadAvatar(playerId);
  if (!avatar) return {};
  stBasePersion b{.uiPlayerId = static_cast<uint64_t>(playerId),
                  .szName = avatar->playerName,
                  .uiRank = static_cast<uint16_t>(rules::TierOf(context_.tables(), avatar->cups)),
                  .uiLevel = static_cast<uint16_t>(avatar->level),
                  .uiHeadId = static_cast<uint32_t>(avatar->headId)};
  // A position is known only from Enter and only while the player is present.
  if (auto it = present_.find(static_cast<uint64_t>(playerId)); it != present_.end()) {
    b.fLongitude = it->second.longitude;
    b.fLatitude = it->second.latitude;
  }
  // Followers are the rows others own towards this player; the next two counts are rows it owns
  // itself.
  b.uiFuns = Count32(relations_.CountFollowers(playerId));
  b.uiConcerneds = Count32(relations_.CountOwned(playerId, PersionType_Concerned));
  b.uiBlacks = Count32(relations_.CountOwned(playerId, PersionType_Black));
  return b;
}

// The view is one-sided: RelationOf(1, 2) and RelationOf(2, 1) differ when only one follows. If 1
// follows 2, the first has the Concerned bit and the second the Funs bit.
stRelationPersion RelationService::RelationOf(int64_t self, int64_t other) {
  stRelationPersion r{.uiPlayerId = static_cast<uint64_t>(other)};
  uint8_t bits = 0;
  if (auto follow = relations_.Find(self, other, PersionType_Concerned)) {
    bits |= PersionType_Concerned;
    r.szRemark = follow->remark;
    r.uiActiveTime = static_cast<uint32_t>(follow->activeTime);
    r.uiIntimate = Count32(follow->intimacy);
  }
  // No row is stored for a fan: it is the other player's follow read from this side.
  if (relations_.Find(other, self, PersionType_Concerned)) bits |= PersionType_Funs;
  if (auto black = relations_.Find(self, other, PersionType_Black)) {
    bits |= PersionType_Black;
    // With both rows present the follow's time is shown, and the block's only if that is 0.
    if (r.uiActiveTime == 0) r.uiActiveTime = static_cast<uint32_t>(black->activeTime);
  }
  r.uiPersionType = bits;
  return r;
}

void RelationService::Enter(Connection& c, const C2RRequestEnterRelation& m) {
  auto answer = [&](uint16_t code) {
    c.Send(MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, R2CAckEnterRelationResult{.uiResult = code});
  };
  uint64_t id = m.ubase.uiPlayerId;
  // Checked before anything is read or replaced, so a refused request leaves a present player's
  // connection as it was.
  Trust::Check check = context_.trust().Enter(Trust::Service::Relation, id, m.uiTime, m.szSign,
                                              context_.NowSeconds());
  if (check != Trust::Check::Good) {
    bool spent = check == Trust::Check::Spent;
    context_.Refused(c, spent ? "relation signature used" : "relation signature bad",
                     "relation enter as player " + std::to_string(id) + " refused: " +
                         (spent ? "signature already used" : "bad or expired signature"));
    return answer(RelationResult_SignErr);
  }
  try {
    // The avatar is looked up first, so a failure here leaves present_ unchanged.
    if (!context_.store().LoadAvatar(static_cast<int64_t>(id)))
      return answer(RelationResult_NoExist);
    // A second enter of a player replaces the first connection, as on the game channel.
    if (c.accountId != 0 && c.accountId != id) Closed(c);
    if (Connection* old = Online(id); old != nullptr && old != &c) {
      // Unlisted and detached before it is closed, so its close cannot be taken for the player's
      // leaving.
      present_.erase(id);
      old->accountId = 0;
      old->CloseTelling(HostClose_Replaced, "player " + std::to_string(id) +
                                                " entered relations on another connection");
    }
    c.accountId = id;
    present_[id] = Present{&c, m.ubase.fLongitude, m.ubase.fLatitude};
    context_.log().Print(c.who() + ": player " + std::to_string(id) + " entered relations");
    answer(RelationResult_Success);
    c.Send(MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO,
           R2CSendClientPlayerInfo{.ubase = BaseOf(static_cast<int64_t>(id))});
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": relation enter failed: " + e.what());
    answer(RelationResult_DBErr);
  }
}

// Runs from the cheap refusals to the write: request shape first, then the target's existence,
// then whether the row is in the state the action needs, and last the transaction. Gives the
// result code; the caller sends it.
uint16_t RelationService::Change(int64_t self, const C2RRequestHandleRelation& m) {
  auto other = static_cast<int64_t>(m.uiPlayerId);
  switch (m.uiHandleType) {
    case HandleRelationType_Concerned:
    case HandleRelationType_CancelConcerned:
    case HandleRelationType_Black:
    case HandleRelationType_CancelBlack:
    case HandleRelationType_Remark:
      break;
    // Later switches need no default, since an unknown type ends here.
    default:
      return RelationResult_ParamErr;
  }
  if (other == self) return RelationResult_ParamErr;
  if (m.szRemark.size() > kMaxRemarkBytes) return RelationResult_ParamErr;
  if (!context_.store().LoadAvatar(other)) return RelationResult_NoExist;
  // The refusals first: they write nothing, so they take no transaction.
  const bool black = m.uiHandleType == HandleRelationType_Black ||
                     m.uiHandleType == HandleRelationType_CancelBlack;
  // A remark belongs to the follow row, so it counts as Concerned here and needs an existing
  // follow.
  const int64_t kind = black ? PersionType_Black : PersionType_Concerned;
  const bool exists = relations_.Find(self, other, kind).has_value();
  switch (m.uiHandleType) {
    case HandleRelationType_Concerned:
      if (exists) return RelationResult_ExistConcerned;
      break;
    case HandleRelationType_CancelConcerned:
      if (!exists) return RelationResult_NoExistCancelConcerned;
      break;
    case HandleRelationType_Black:
      if (exists) return RelationResult_ExistBlack;
      break;
    case HandleRelationType_CancelBlack:
      if (!exists) return RelationResult_NoExistCancelBlack;
      break;
    case HandleRelationType_Remark:
      if (!exists) return RelationResult_NoExistRemark;
      break;
  }
  Transaction tx = context_.store().Begin();
  switch (m.uiHandleType) {
    case HandleRelationType_Concerned:
    case HandleRelationType_Black:
      // Follow and block are separate rows: blocking does not remove a follow, and RelationOf can
      // then show both bits.
      relations_.Insert({self, other, kind, m.szRemark, 0, context_.NowSeconds()});
      break;
    case HandleRelationType_CancelConcerned:
    case HandleRelationType_CancelBlack:
      relations_.Remove(self, other, kind);
      break;
    case HandleRelationType_Remark:
      relations_.SetRemark(self, other, kind, m.szRemark);
      break;
  }
  tx.Commit();
  return RelationResult_Success;
}

void RelationService::HandleRelation(Connection& c, const C2RRequestHandleRelation& m) {
  R2CAckHandleRelationResult ack{.uiPlayerId = m.uiPlayerId, .uiHandleType = m.uiHandleType};
  auto self = static_cast<int64_t>(PlayersInGame::Account(c));
  if (self == 0) {
    ack.uiResult = RelationResult_Loading;
    return c.Send(MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, ack);
  }
  try {
    ack.uiResult = Change(self, m);
    if (ack.uiResult == RelationResult_Success) {
      // Read after the commit, so the counts include the change: a player with 10 followers is
      // shown with 11 after a follow.
      ack.basepersion = BaseOf(static_cast<int64_t>(m.uiPlayerId));
      ack.relation = RelationOf(self, static_cast<int64_t>(m.uiPlayerId));
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": relation change failed: " + e.what());
    ack.uiResult = RelationResult_DBErr;
  }
  // The asker's answer goes out first; a failed change ends here and notifies nobody.
  c.Send(MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, ack);
  if (ack.uiResult != RelationResult_Success) return;
  // The followed player hears of it at once when present (and of an unfollow, which its
  // client may ignore).
  bool follow = m.uiHandleType == HandleRelationType_Concerned;
  // Blocks and remarks are not told to the other player.
  if (!follow && m.uiHandleType != HandleRelationType_CancelConcerned) return;
  // An absent player gets no notice, and none is kept here for later.
  if (Connection* other = Online(m.uiPlayerId)) {
    auto now = static_cast<uint32_t>(context_.NowSeconds());
    other->Send(MsgEnum::RELATION_NOTIFY_CLIENT_MESSAGE_INFO,
                R2CNotifyClientMessageInfo{
                    .message = stMessage{
                        .uiSenderId = static_cast<uint64_t>(self),
                        .uiReceiverId = m.uiPlayerId,
                        .uiDeliverTime = now,
                        .uiType = static_cast<uint8_t>(follow ? MessageType_Concerned
                                                              : MessageType_CancelConcerned)}});
  }
}

void RelationService::Recommend(Connection& c, const C2RRequestRecommend& m) {
  R2CAckRecommendResult ack;
  auto self = static_cast<int64_t>(PlayersInGame::Account(c));
  if (self == 0) {
    ack.uiResult = RelationResult_Loading;
    return c.Send(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, ack);
  }
  try {
    // The cap bounds the number of BaseOf calls, each with its own store reads.
    for (int64_t id : relations_.Recommend(self, std::min(m.uiCount, kMaxRecommend))) {
      ack.persions.push_back(BaseOf(id));
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": recommendation failed: " + e.what());
    // Starts over with a new answer, so players collected before the failure are not sent.
    ack = {.uiResult = RelationResult_DBErr};
  }
  c.Send(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, ack);
}

void RelationService::SeekById(Connection& c, const C2RRequestSeekByID& m) {
  // The asked id travels back even on a failure, so the asker can match the answer.
  R2CAckSeekByIDResult ack{.basepersion = {.uiPlayerId = m.uiPlayerId},
                           .relation = {.uiPlayerId = m.uiPlayerId}};
  auto self = static_cast<int64_t>(PlayersInGame::Account(c));
  if (self == 0) {
    ack.uiResult = RelationResult_Loading;
    return c.Send(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, ack);
  }
  try {
    auto id = static_cast<int64_t>(m.uiPlayerId);
    // An id past the signed 64-bit range turns negative in the cast and is answered as not
    // existing, like 0, without a store read.
    stBasePersion found = id > 0 ? BaseOf(id) : stBasePersion{};
    if (found.uiPlayerId == 0) {
      ack.uiResult = RelationResult_NoExist;
    } else {
      ack.basepersion = std::move(found);
      ack.relation = RelationOf(self, id);
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": seek failed: " + e.what());
    ack.uiResult = RelationResult_DBErr;
  }
  c.Send(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, ack);
}

void RelationService::RelationPage(Connection& c, const C2RRequestRelationPage& m) {
  R2CAckRelationPageResult ack{.uiPlayerId = m.uiPlayerId,
                               .uiPersionType = m.uiPersionType,
                               .uiCount = m.uiCount,
                               .uiPage = m.uiPage};
  auto self = static_cast<int64_t>(PlayersInGame::Account(c));
  auto owner = static_cast<int64_t>(m.uiPlayerId);
  if (self == 0) {
    ack.uiResult = RelationResult_Loading;
  } else if (m.uiCount == 0 || m.uiCount > kMaxPageCount || owner <= 0 ||
             (m.uiPersionType != PersionType_Concerned && m.uiPersionType != PersionType_Funs &&
              m.uiPersionType != PersionType_Black)) {
    ack.uiResult = RelationResult_ParamErr;
  } else if (m.uiPersionType == PersionType_Black && owner != self) {
    ack.uiResult = RelationResult_ParamErr;  // a black list is its owner's alone
  }
  // The checks above only set the code; this one return answers them all.
  if (ack.uiResult != RelationResult_Success) {
    return c.Send(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, ack);
  }
  try {
    if (!context_.store().LoadAvatar(owner)) {
      ack.uiResult = RelationResult_NoExist;
    } else {
      // Pages count from 0: page 2 of 20 starts at offset 40. Widening first keeps the product
      // from overflowing 32 bits.
      int64_t offset = int64_t{m.uiPage} * m.uiCount;
      std::vector<RelationRecord> rows;
      if (m.uiPersionType == PersionType_Funs) {
        // The total over all pages, not the rows of this one.
        ack.uiMaxItem = Count32(relations_.CountFollowers(owner));
        rows = relations_.PageFollowers(owner, offset, m.uiCount);
      } else {
        ack.uiMaxItem = Count32(relations_.CountOwned(owner, m.uiPersionType));
        rows = relations_.PageOwned(owner, m.uiPersionType, offset, m.uiCount);
      }
      ack.relations.reserve(rows.size());
      for (const RelationRecord& row : rows) {
        // Bits and remarks are the asker's own view of each listed player.
        ack.relations.push_back(stPersion{BaseOf(row.otherId), RelationOf(self, row.otherId)});
      }
    }
  } catch (const StoreError& e) {
    context_.log().Print(c.who() + ": relation page failed: " + e.what());
    ack.uiResult = RelationResult_DBErr;
    // Clears what was filled before the failure, so an error never carries half a page.
    ack.uiMaxItem = 0;
    ack.relations.clear();
  }
  c.Send(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, ack);
}

}  // namespace orbit::server
