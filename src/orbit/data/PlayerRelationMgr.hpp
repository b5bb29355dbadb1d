#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "orbit/data/LBasePersion.hpp"
#include "orbit/data/RelationEntry.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/LoginData.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/util/EventArg.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

class NetManager;
class PlayerManager;
class RelationScreens;
class TextLookup;
struct R2CAckHandleRelationResult;
struct R2CNotifyClientMessageInfo;

// The client's side of the relation server: enters it, keeps the player's own relation record
// and its counts, sends the relation requests and turns their results into notices, counts and
// refreshes of the social screens. Subscribes to its four messages when constructed.
class PlayerRelationMgr {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    NoticeTextMgr& floatTextMgr;
    Log& log;
    LoginData& loginData;
  };

  // The relation results drive the social screens through `screens`.
  PlayerRelationMgr(LEventDispatcher& dispatcher, NetManager& net, const TextLookup& texts,
                    const PlayerManager& player, RelationScreens& screens, Services host);
  PlayerRelationMgr(const PlayerRelationMgr&) = delete;
  PlayerRelationMgr& operator=(const PlayerRelationMgr&) = delete;

  void RegistMessage();
  void UnRegistMessage();

  // The host's entry point: enters the relation server with the device's coordinates.
  void RequestEnterRelation(double latitude, double longitude);

  // The own record: empty, with HasSelfRelationInfo false, until the server sends it.
  const LBasePersion& GetSelfRelationInfo() const { return self_; }
  bool HasSelfRelationInfo() const { return hasSelf_; }
  // The own player id: the own record's, or the player manager's before it arrives.
  uint64_t SelfPlayerId() const;

  void RequestRelation(uint64_t playerId, uint32_t handleType, std::string_view remark = {});
  void RequestRecommend(uint16_t count);

  static bool IsFollow(uint32_t bits);
  static bool IsBlack(uint32_t bits);
  static bool IsFriend(uint32_t bits);
  // The localised name of an intimacy.
  std::string_view GetIntimateName(uint32_t points) const;

  // The user's follows and fans: the entries of the last follow or fans page the social hub
  // loaded for the user (empty until one is loaded). The lists hand their pages over here.
  std::span<const RelationEntry> GetFollowList() const { return follows_; }
  std::span<const RelationEntry> GetFansList() const { return fans_; }
  void KeepRelationPage(uint32_t persionType, std::span<const RelationEntry> entries);

  // Message handlers.
  void OnEnterResult();
  void OnSelfInfo(const EventArg& arg);
  void OnHandleResult(const R2CAckHandleRelationResult& msg);
  void OnMessageInfo(const R2CNotifyClientMessageInfo& msg);

 private:
  void Notice(std::string_view text) const;
  void Refused(uint32_t code) const;

  LEventDispatcher& dispatcher_;
  NetManager& net_;
  const TextLookup& texts_;
  const PlayerManager& player_;
  RelationScreens& screens_;
  Services host_;
  LBasePersion self_;
  bool hasSelf_ = false;
  std::vector<RelationEntry> follows_;
  std::vector<RelationEntry> fans_;
  Subscriptions subscriptions_;  // what RegistMessage made
};

}  // namespace orbit
