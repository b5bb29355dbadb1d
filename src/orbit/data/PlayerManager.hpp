#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orbit/data/DieData.hpp"
#include "orbit/data/LPlayerAttr.hpp"
#include "orbit/data/LPlayerModel.hpp"
#include "orbit/data/ScreenOpener.hpp"
#include "orbit/platform/services/EntityManager.hpp"
#include "orbit/platform/services/HostEventDispatcher.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/NoticeTextMgr.hpp"
#include "orbit/platform/services/PlayerModel.hpp"
#include "orbit/util/EventArg.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {

class DataUtil;
class Texts;
struct G2CAckClientEliminate;
struct stAvatarInfo;

// The local player's state kept in step with the login and game servers. Subscribes to its
// seven messages when constructed and keeps them for the whole run.
class PlayerManager {
 public:
  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    Log& log;
    HostEventDispatcher& events;
    NoticeTextMgr& floatTextMgr;
    NoticeTextMgr& hudTextMgr;
    PlayerModel& player;
    EntityManager& entityManager;
  };

  // The elimination screen opens through `screens`, made after the managers.
  PlayerManager(LEventDispatcher& dispatcher, const DataUtil& data, const Texts& texts,
                ScreenOpener& screens, Services host);
  PlayerManager(const PlayerManager&) = delete;
  PlayerManager& operator=(const PlayerManager&) = delete;

  void RegistMessage();
  void UnRegistMessage();

  // Message handlers. Each takes the fired value viewed, so a firing without a record (or with
  // a record of another type) is reported instead of silently skipped.
  void initPlayerData(const EventArg& arg);
  void updateAvatarInfo(const EventArg& arg);
  void updateLeavelCup(const G2CAckClientEliminate& msg);
  void upAvatarDieInfo(const G2CAckClientDieInfo& msg);
  void UpdatePlayerAttrs(const EventArg& arg);

  uint64_t GetAccountID() const { return player_.accountId; }
  uint64_t GetPlayerID() const { return player_.playerId; }
  std::string_view GetName() const { return player_.name; }
  uint32_t GetLv() const { return player_.lv; }
  uint32_t GetPreLv() const { return player_.preLv; }
  uint32_t GetExp() const { return player_.exp; }
  uint32_t GetPreExp() const { return player_.preExp; }
  uint32_t GetMaxExp() const { return player_.maxExp; }
  uint32_t GetTodayExp() const { return player_.todayExp; }
  uint32_t GetTodayMaxExp() const { return player_.todayMaxExp; }
  uint32_t GetCupNum() const { return player_.cupNum; }
  uint32_t GetsegMent() const { return player_.segMent; }
  uint32_t GetPreSegMent() const { return player_.preSegMent; }
  int32_t GetWeekCupNum() const { return player_.weekCupNum; }
  uint32_t GetSkinID() const { return player_.skinID; }
  uint32_t GetWeaponID() const { return player_.weaponID; }
  uint32_t GetHeadID() const { return player_.headID; }
  uint32_t GetGold() const { return player_.gold; }
  uint32_t GetDiamond() const { return player_.diamond; }
  uint64_t GetRoomID() const { return player_.roomId; }
  uint64_t GetRoomTime() const { return player_.roomTime; }
  uint32_t GetGuideCount() const { return player_.guideCount; }
  uint32_t GetSpeed() const { return player_.speed; }
  uint32_t GetHp() const { return player_.hp; }
  uint32_t GetIndex() const { return player_.index; }
  uint32_t GetLabel() const { return player_.label; }
  std::string_view GetColorName() const { return player_.colorName; }
  const LPlayerModel& GetPlayer() const { return player_; }
  const DieData& GetDieData() const { return dieData_; }
  const std::vector<const ShopGoodsRow*>& GetUnLockItem() const { return player_.unLockItem; }

  void UpdateDiamond();
  std::span<const uint32_t> GetSkinAttrs() const { return attr_.AttrIDs; }
  std::optional<uint32_t> GetSkinAttrValue(uint32_t attrId) const { return attr_.ValueOf(attrId); }
  std::optional<uint32_t> GetAttr_Speed() const { return attr_.speed; }
  void ClearUnLockItem() { player_.unLockItem.clear(); }
  void setGuideIDDataToCS();

 private:
  void ApplyAvatar(const stAvatarInfo& info);
  void AssignLevel(uint32_t level);
  void AssignCups(uint32_t cups);
  // The one unlock walk of levels and tiers (see AssignLevel).
  void Step(uint32_t& previous, uint32_t& current, uint32_t value, uint32_t top,
            const ShopGoodsRow* (*unlockAt)(uint32_t));
  void AddUnlocked(const ShopGoodsRow* row);
  void ApplyUpdate(uint32_t type, uint32_t value);
  void SetDiamond(uint32_t diamond);
  void Notice(std::string_view text);

  LEventDispatcher& dispatcher_;
  const DataUtil& data_;
  const Texts& texts_;
  ScreenOpener& screens_;
  Services host_;
  LPlayerModel player_;
  LPlayerAttr attr_;
  DieData dieData_;
  Subscriptions subscriptions_;  // what RegistMessage made
};

}  // namespace orbit
