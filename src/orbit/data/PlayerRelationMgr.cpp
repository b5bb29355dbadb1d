/*
 * Keeps the player's own relation record in step with the relation server, sends relation requests
 * and reports their outcome. The requests go out through net_ and change nothing locally; the
 * message handlers do that when the server answers. OnSelfInfo replaces the whole record in self_,
 * while OnHandleResult and OnMessageInfo move single counts by one in between. OnHandleResult also
 * shows the notices and drives the social screens. The follow and fan pages come in through
 * KeepRelationPage and are held apart from those counts.
 */
#include "orbit/data/PlayerRelationMgr.hpp"

#include <array>
#include <utility>

#include "orbit/common/common.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RelationScreens.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

using namespace common;

namespace {

struct IntimacyStep {
  uint32_t upTo;
  TextKey name;
};

// Bounds are inclusive and must ascend, because GetIntimateName takes the first step that fits: 50
// points give Intimate1, 51 give Intimate2, and 2901 passes all nine and falls to kIntimacyBeyond.
constexpr std::array<IntimacyStep, 9> kIntimacy = {{
    {50, "PlayerRelationMgr_Intimate1"},
    {100, "PlayerRelationMgr_Intimate2"},
    {200, "PlayerRelationMgr_Intimate3"},
    {400, "PlayerRelationMgr_Intimate4"},
    {700, "PlayerRelationMgr_Intimate5"},
    {1100, "PlayerRelationMgr_Intimate6"},
    {1600, "PlayerRelationMgr_Intimate7"},
    {2200, "PlayerRelationMgr_Intimate8"},
    {2900, "PlayerRelationMgr_Intimate9"},
}};
constexpr TextKey kIntimacyBeyond = "PlayerRelationMgr_Intimate10";  // above the last step

// A count lowered by an unfollow, an un-black-listing or a lost fan stays at 0 or above.
void Lower(uint32_t& count) {
  // The count is unsigned, so a decrement at 0 would wrap to 4294967295.
  if (count > 0) --count;
}

}  // namespace

PlayerRelationMgr::PlayerRelationMgr(LEventDispatcher& dispatcher, NetManager& net,
                                     const TextLookup& texts, const PlayerManager& player,
                                     RelationScreens& screens, Services host)
    : dispatcher_(dispatcher),
      net_(net),
      texts_(texts),
      player_(player),
      screens_(screens),
      host_(host) {
  RegistMessage();
}

void PlayerRelationMgr::RegistMessage() {
  subscriptions_.Add(dispatcher_.On<&PlayerRelationMgr::OnEnterResult>(
      MsgEnum::RELATION_ACK_CLIENT_ENTER_RESULT, this));
  subscriptions_.Add(dispatcher_.On<&PlayerRelationMgr::OnSelfInfo>(
      MsgEnum::RELATION_SEND_CLIENT_PLAYER_INFO, this));
  subscriptions_.Add(dispatcher_.On<&PlayerRelationMgr::OnHandleResult>(
      MsgEnum::RELATION_ACK_CLIENT_HANDLE_RELATION_RESULT, this));
  subscriptions_.Add(dispatcher_.On<&PlayerRelationMgr::OnMessageInfo>(
      MsgEnum::RELATION_NOTIFY_CLIENT_MESSAGE_INFO, this));
}

// Ends the handling of all four messages; self_, hasSelf_ and the kept pages hold their last
// values.
void PlayerRelationMgr::UnRegistMessage() {
  subscriptions_.Clear();
}

// Builds the entry request from the player's current state and the login time and sign. The rank
// sent is the tier from GetsegMent, not the cup count. Rank and level are cut to 16 bits, and the
// coordinates lose precision in the step from double to float.
void PlayerRelationMgr::RequestEnterRelation(double latitude, double longitude) {
  C2RRequestEnterRelation msg;
  msg.ubase.uiPlayerId = player_.GetPlayerID();
  msg.ubase.szName = std::string(player_.GetName());
  msg.ubase.uiRank = static_cast<uint16_t>(player_.GetsegMent());
  msg.ubase.uiLevel = static_cast<uint16_t>(player_.GetLv());
  msg.ubase.uiHeadId = player_.GetHeadID();
  msg.ubase.fLongitude = static_cast<float>(longitude);
  msg.ubase.fLatitude = static_cast<float>(latitude);
  msg.uiTime = host_.loginData.GetTime();
  msg.szSign = host_.loginData.GetSign();
  net_.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_ENTER, msg);
}

// Until the first self info arrives self_ carries no id, so the one from the login side stands in.
uint64_t PlayerRelationMgr::SelfPlayerId() const {
  return hasSelf_ ? self_.playerId : player_.GetPlayerID();
}

// Only sends: the counts and screens change in OnHandleResult, once the server reports success.
// The handle type travels as 8 bits, so a value above 255 would be cut.
void PlayerRelationMgr::RequestRelation(uint64_t playerId, uint32_t handleType,
                                        std::string_view remark) {
  C2RRequestHandleRelation msg;
  msg.uiPlayerId = playerId;
  msg.uiHandleType = static_cast<uint8_t>(handleType);
  msg.szRemark = std::string(remark);
  net_.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION, msg);
}

void PlayerRelationMgr::RequestRecommend(uint16_t count) {
  net_.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_RECOMMEND, C2RRequestRecommend{count});
}

bool PlayerRelationMgr::IsFollow(uint32_t bits) {
  return And_equal(bits, PersionType_Concerned);
}

bool PlayerRelationMgr::IsBlack(uint32_t bits) {
  return And_equal(bits, PersionType_Black);
}

// Friendship is worked out from the two follow directions, so both bits must be set; one direction
// alone is not enough.
bool PlayerRelationMgr::IsFriend(uint32_t bits) {
  return And_equal(bits, PersionType_Concerned) && And_equal(bits, PersionType_Funs);
}

std::string_view PlayerRelationMgr::GetIntimateName(uint32_t points) const {
  for (const IntimacyStep& step : kIntimacy) {
    if (points <= step.upTo) return texts_.GetText(step.name);
  }
  return texts_.GetText(kIntimacyBeyond);
}

// Each call replaces the kept page of its type with a copy of the entries, so an empty span
// empties it. Types other than these two are ignored.
void PlayerRelationMgr::KeepRelationPage(uint32_t persionType,
                                         std::span<const RelationEntry> entries) {
  if (persionType == PersionType_Concerned) follows_.assign(entries.begin(), entries.end());
  if (persionType == PersionType_Funs) fans_.assign(entries.begin(), entries.end());
}

void PlayerRelationMgr::OnEnterResult() {}

void PlayerRelationMgr::OnSelfInfo(const EventArg& arg) {
  const auto* msg = arg.Get<R2CSendClientPlayerInfo>();
  if (msg == nullptr) {
    host_.log.Print("SelfRelationInfo error");
    return;
  }
  // Filling a new object and moving it in replaces the record as a whole, including counts
  // adjusted since the last self info.
  LBasePersion fresh;
  fresh.Fill(&msg->ubase, host_.log);
  self_ = std::move(fresh);
  hasSelf_ = true;
}

// Another player's follow or unfollow moves the fan count by one; other message types change
// nothing here. The kept fan page is not touched.
void PlayerRelationMgr::OnMessageInfo(const R2CNotifyClientMessageInfo& msg) {
  if (msg.message.uiType == MessageType_Concerned) ++self_.fans;
  if (msg.message.uiType == MessageType_CancelConcerned) Lower(self_.fans);
}

void PlayerRelationMgr::Notice(std::string_view text) const {
  ShowNotice(host_.floatTextMgr, text);
}

void PlayerRelationMgr::Refused(uint32_t code) const {
  // An empty key marks a code without a text of its own, which takes the fallback below.
  TextKey key = RelationResultKey(code);
  if (!key.empty()) {
    ShowNotice(host_.floatTextMgr, texts_.GetText(key), Color::Red());
    return;
  }
  // A code the relation server does not define: say so with the code.
  ShowNotice(host_.floatTextMgr,
             FormatText(texts_.GetText("PlayerRelationMgr_UnknownResult"), {uint64_t{code}}),
             Color::Red());
}

// Runs when the server answers a relation request. Any result but success goes to Refused and
// leaves counts and screens alone. A handle type without a case is accepted silently.
void PlayerRelationMgr::OnHandleResult(const R2CAckHandleRelationResult& msg) {
  if (msg.uiResult != RelationResult_Success) {
    Refused(msg.uiResult);
    return;
  }
  switch (msg.uiHandleType) {
    case HandleRelationType_Concerned:
      screens_.HideOtherAccount();
      screens_.CloseRankingList();
      Notice(texts_.GetText("PlayerRelationMgr_FollowSucceed"));
      // Raised before the tab switch, so a screen that reads the count while switching finds the
      // new value.
      ++self_.concerneds;
      screens_.SwitchSocialTab(ToggleType_Follow);
      break;
    case HandleRelationType_CancelConcerned:
      // Lowered before the reload and the count update, for the same reason as in the follow case.
      Lower(self_.concerneds);
      screens_.ReloadFollowList();
      screens_.UpdateSocialCounts();
      Notice(texts_.GetText("PlayerRelationMgr_UnfollowSucceed"));
      break;
    case HandleRelationType_Black:
      ++self_.blacks;
      screens_.CloseRankingList();
      Notice(texts_.GetText("PlayerRelationMgr_BlackSucceed"));
      screens_.HideOtherAccount();
      screens_.SwitchSocialTab(ToggleType_BlackList);
      break;
    case HandleRelationType_CancelBlack:
      Lower(self_.blacks);
      screens_.ReloadBlackList();
      screens_.UpdateSocialCounts();
      Notice(texts_.GetText("PlayerRelationMgr_UnblackSucceed"));
      break;
    default:
      break;
  }
}

}  // namespace orbit
