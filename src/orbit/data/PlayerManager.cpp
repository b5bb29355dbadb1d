#include "orbit/data/PlayerManager.hpp"

#include <algorithm>
#include <limits>

#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/GameMessages.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

using namespace common;

namespace {

constexpr std::string_view kSelfEliminatedScreen = "Battle/UI_SelfAssiMilate";

}  // namespace

PlayerManager::PlayerManager(LEventDispatcher& dispatcher, const DataUtil& data, const Texts& texts,
                             ScreenOpener& screens, Services host)
    : dispatcher_(dispatcher),
      data_(data),
      texts_(texts),
      screens_(screens),
      host_(host),
      attr_(data) {
  RegistMessage();
}

void PlayerManager::RegistMessage() {
  subscriptions_.Add(
      dispatcher_.On<&PlayerManager::initPlayerData>(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, this));
  subscriptions_.Add(dispatcher_.On<&PlayerManager::updateAvatarInfo>(
      MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO, this));
  subscriptions_.Add(dispatcher_.On<&PlayerManager::updateAvatarInfo>(
      MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, this));
  subscriptions_.Add(
      dispatcher_.On<&PlayerManager::updateLeavelCup>(MsgEnum::GAME_ACK_CLIENT_ELIMINATE, this));
  subscriptions_.Add(
      dispatcher_.On<&PlayerManager::upAvatarDieInfo>(MsgEnum::GAME_ACK_CLIENT_DIE_INFO, this));
  subscriptions_.Add(dispatcher_.On<&PlayerManager::UpdatePlayerAttrs>(
      MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO, this));
  subscriptions_.Add(
      dispatcher_.On<&PlayerManager::UpdatePlayerAttrs>(MsgEnum::GAME_SEND_CLIENT_ATTR_INFO, this));
}

// Drops every subscription RegistMessage made.
void PlayerManager::UnRegistMessage() {
  subscriptions_.Clear();
}

void PlayerManager::initPlayerData(const EventArg& arg) {
  if (const auto* msg = arg.Get<L2CSendAvatarInfo>()) {
    ApplyAvatar(msg->AvatarInfo);
  } else {
    host_.log.Print("AvatarInfo Data error");
  }
  host_.player.InitPlayerData();
  host_.events.Emit("MainPlayer_DataLoaded");
  dispatcher_.Fire("Player_Data_Refresh");
}

void PlayerManager::ApplyAvatar(const stAvatarInfo& info) {
  player_.accountId = info.uiPlayerId;
  player_.playerId = info.uiPlayerId;
  AssignLevel(info.uiPlayerLevel);
  player_.name = info.szPlayerName.empty() ? U64ToText(info.uiPlayerId) : info.szPlayerName;
  player_.roomId = info.uiRoomId;
  player_.roomTime = info.uiRoomIPPort;
  player_.exp = info.uiExp;
  player_.todayExp = info.uiExpDay;
  player_.todayMaxExp = info.uiExpDayMax;
  AssignCups(info.uiCupNum);
  player_.weekCupNum = info.nCupWeekNum;
  player_.skinID = info.uiClothesId;
  player_.weaponID = info.uiWeaponId;
  player_.headID = info.uiHeadId;
  player_.gold = info.uiGoldCoin;
  player_.diamond = info.uiDiamond;
  host_.log.Print(PrintLine({"info.uiGuideCount = ", uint64_t{info.uiGuideCount}}));
  player_.guideCount = info.uiGuideCount;
  host_.log.Print(PrintLine({"LPlayerModel:setGuide = ", uint64_t{player_.guideCount}}));
  setGuideIDDataToCS();
}

// The first assignment takes the new level as the previous one too, so a fresh avatar unlocks
// nothing; a rise walks the passed levels from the new one down to the one held before, also
// after a fall (a fall to 12 and a rise to 16 walks 16 down to 13). Levels above the last
// unlock level hold no goods, so the walk starts there: a wild level from the server costs no
// more than a rise to the top. Tiers walk the same way with no top of their own; the tier
// lookup caps them at 46.
void PlayerManager::AssignLevel(uint32_t level) {
  Step(player_.preLv, player_.lv, level, SkinManager::HighestUnlockLevel(),
       &SkinManager::GetUnlockItemByLv);
}

void PlayerManager::AssignCups(uint32_t cups) {
  player_.cupNum = cups;
  const RankCupRow* row = data_.GetRankLv(cups);
  auto tier = row != nullptr ? static_cast<uint32_t>(row->m_cupId) : 0u;
  Step(player_.preSegMent, player_.segMent, tier, std::numeric_limits<uint32_t>::max(),
       &SkinManager::GetUnlockItemByRank);
}

void PlayerManager::Step(uint32_t& previous, uint32_t& current, uint32_t value, uint32_t top,
                         const ShopGoodsRow* (*unlockAt)(uint32_t)) {
  previous = current;
  current = value;
  if (previous == 0) previous = value;
  for (uint32_t step = std::min(value, top); step > previous; --step) {
    AddUnlocked(unlockAt(step));
  }
}

// A row already waiting in the list is not added twice: a fall and a re-rise before the
// unlock display has emptied the list pass the same goods again, and a server sending level
// 1, 32, 1, 32... must not grow it. So the list holds each unlock row at most once.
void PlayerManager::AddUnlocked(const ShopGoodsRow* row) {
  if (row == nullptr) return;
  auto& list = player_.unLockItem;
  if (std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
}

void PlayerManager::updateAvatarInfo(const EventArg& arg) {
  if (const auto* msg = arg.Get<L2CUpdateAvatarInfo>()) {
    ApplyUpdate(msg->uiType, msg->uiValue);
  } else if (const auto* game = arg.Get<G2CUpdateAvatarInfo>()) {
    ApplyUpdate(game->uiType, game->uiValue);
  } else {
    host_.log.Print("AvatarChangeInfo Data error");
  }
}

void PlayerManager::ApplyUpdate(uint32_t type, uint32_t value) {
  switch (type) {
    case UpdateAvatarType_Level:
      AssignLevel(value);
      host_.player.UpLvChange();
      break;
    case UpdateAvatarType_Exp:
      player_.preExp = player_.exp;
      player_.exp = value;
      break;
    case UpdateAvatarType_ExpDayMax:
      player_.todayMaxExp = value;
      break;
    case UpdateAvatarType_ExpDay:
      player_.todayExp = value;
      break;
    case UpdateAvatarType_GoldCoin:
      player_.gold = value;
      break;
    case UpdateAvatarType_Diamond:
      SetDiamond(value);
      break;
    case UpdateAvatarType_CupNum:
      AssignCups(value);
      break;
    // The wire value is a u32; the week's gain or loss is signed, so it is read back as such.
    case UpdateAvatarType_CupWeekNum:
      player_.weekCupNum = static_cast<int32_t>(value);
      break;
    case UpdateAvatarType_HeadId:
      player_.headID = value;
      host_.player.UpHeadIDChange();
      break;
    case UpdateAvatarType_ClothesId:
      player_.skinID = value;
      break;
    case UpdateAvatarType_WeaponId:
      player_.weaponID = value;
      break;
    case UpdateAvatarType_GuideCount:
      host_.log.Print(PrintLine({"info.uiValue = ", uint64_t{value}}));
      player_.guideCount = value;
      break;
    default:
      break;
  }
}

void PlayerManager::SetDiamond(uint32_t diamond) {
  player_.diamond = diamond;
  UpdateDiamond();
}

void PlayerManager::UpdateDiamond() {
  dispatcher_.Fire("EVENT_DIAMOND_CHANGED", player_.diamond);
}

void PlayerManager::setGuideIDDataToCS() {
  host_.player.SetGuideID(player_.guideCount);
}

void PlayerManager::updateLeavelCup(const G2CAckClientEliminate& msg) {
  std::string shown;
  if (msg.cupChange > 0) shown.push_back('+');
  AppendInteger(shown, msg.cupChange);
  std::string text = FormatText(texts_.GetText("GameControl_CupChangeNumText"), {shown});
  ShowNotice(host_.hudTextMgr, text);
}

void PlayerManager::upAvatarDieInfo(const G2CAckClientDieInfo& msg) {
  host_.entityManager.removeLiveFriend(msg.selfId);
  if (msg.selfId == player_.playerId) {
    dieData_ = msg;
    if (host_.entityManager.GetLivedNum() == 0) return;
    screens_.Open(kSelfEliminatedScreen);
    return;
  }
  std::string text =
      msg.name.empty()
          ? FormatText(texts_.GetText("SceneMgr_Suicide"), {std::string_view(msg.selfName)})
          : FormatText(texts_.GetText("SceneMgr_BeEliminated"),
                       {std::string_view(msg.selfName), std::string_view(msg.name)});
  Notice(text);
}

void PlayerManager::UpdatePlayerAttrs(const EventArg& arg) {
  if (const auto* msg = arg.Get<L2CSendClientAttrInfo>()) {
    attr_.Update(msg->attr);
  } else if (const auto* game = arg.Get<G2CSendClientAttrInfo>()) {
    attr_.Update(game->attr);
  } else {
    host_.log.Print("AttrInfo Data error");
  }
}

void PlayerManager::Notice(std::string_view text) {
  ShowNotice(host_.floatTextMgr, text);
}

}  // namespace orbit
