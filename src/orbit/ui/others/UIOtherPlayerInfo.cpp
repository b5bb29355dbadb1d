/*
 * Runs a request and answer cycle around one player id: SetPlayerID stores the id, Reset sends the
 * seek and notes it in asked_, OnSeek takes the matching answer, and Draw writes entry_ to the
 * widgets. playerId_ is the player wanted and entry_ the one drawn; the two can differ while an
 * answer is under way.
 */
#include "orbit/ui/others/UIOtherPlayerInfo.hpp"

#include <string>

#include "orbit/common/RelationEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/protocol/RelationMessages.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/others/UIOtherAccountInfo.hpp"
#include "orbit/ui/social/RelationRowView.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/Notice.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UIOtherPlayerInfo::UIOtherPlayerInfo(const ScreenContext& context)
    : UIBase(context.ui), context_(context) {
  // Subscribed once, not per showing, so an answer may arrive at a time when none is awaited;
  // asked_ is empty until the first Reset, and OnSeek drops such answers.
  subscriptions_.Add(context_.dispatcher.On<&UIOtherPlayerInfo::OnSeek>(
      MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, this));
  ui.RegisterPanel(UIOtherAccountInfo::kScreenId, kPagePath, *this);
}

void UIOtherPlayerInfo::Create() {
  Init(Layout<UIOtherPlayerInfo>{
      {"Text",
       {Bind(&UIOtherPlayerInfo::name, "Name"), Bind(&UIOtherPlayerInfo::id, "Id"),
        Bind(&UIOtherPlayerInfo::lv, "Lv"), Bind(&UIOtherPlayerInfo::intimateName, "IntimateName"),
        Bind(&UIOtherPlayerInfo::intimateValue, "IntimateValue"),
        Bind(&UIOtherPlayerInfo::follows, "Follow|Count"),
        Bind(&UIOtherPlayerInfo::fans, "Fans|Count"),
        Bind(&UIOtherPlayerInfo::visitors, "Visitor|Count"),
        Bind(&UIOtherPlayerInfo::messages, "Message|Count")}},
      {"Image", {Bind(&UIOtherPlayerInfo::headImage, "Head")}},
      {"Widget", {Bind(&UIOtherPlayerInfo::tierObject, "Tier")}},
      {"Button",
       {Bind(&UIOtherPlayerInfo::followButton, "FollowButton", &UIOtherPlayerInfo::onFollowClick),
        Listen("ChatButton", &UIOtherPlayerInfo::onChatClick),
        Bind(&UIOtherPlayerInfo::blackButton, "BlackButton", &UIOtherPlayerInfo::onBlackClick)}},
  });
  // The tier view and the head icon are built on widgets that Init binds, so both follow it.
  tier.Bind(ui.Helper(), tierObject);
  head_ = UIHeadIcon(headImage);
}

void UIOtherPlayerInfo::OpenFor(uint64_t playerId) {
  // The id is stored before the opening, because the showing sends playerId_ in Reset; the other
  // way round the previous player would be requested.
  SetPlayerID(playerId);
  ui.Open(UIOtherAccountInfo::kScreenId);
}

void UIOtherPlayerInfo::SetPlayerID(uint64_t playerId) {
  playerId_ = playerId;
  // The id may be set before the page has a tree, so the nil test has to come before the object is
  // asked whether it is active.
  if (!IsNil(gameObject) && gameObject.ActiveInHierarchy()) Redraw();
}

void UIOtherPlayerInfo::Reset() {
  asked_ = playerId_;
  context_.net.SendIM(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID, C2RRequestSeekByID{playerId_});
}

void UIOtherPlayerInfo::OnSeek(const R2CAckSeekByIDResult& answer) {
  // If 7 is asked and then 9, asked_ holds 9: a late answer for 7 is dropped and the one for 9 is
  // drawn. Clearing asked_ then makes a repeated answer for 9 count for nothing until the next
  // request. A failed answer has to pass the same test, so it too must carry the asked id.
  if (!asked_ || answer.basepersion.uiPlayerId != *asked_) return;
  asked_.reset();
  // Starts from a fresh entry, so that after a failed seek no counts, rank or relation bits of the
  // previous player remain.
  entry_ = RelationEntry{};
  if (answer.uiResult != common::RelationResult_Success) {
    context_.host.log.Print(PrintLine({"查询失败", uint64_t{answer.uiResult}}));
    ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("UIOtherPlayerInfo_SeekFailed"));
    // The id doubles as the name: with playerId_ 42 the page shows "42" as the name and "ID:42" as
    // the id.
    entry_.ubase.playerId = playerId_;
    entry_.ubase.name = U64ToText(playerId_);
    Draw(false);
    return;
  }
  entry_.ubase.Fill(&answer.basepersion, context_.host.log);
  entry_.relation.Fill(&answer.relation, context_.host.log);
  Draw(true);
}

void UIOtherPlayerInfo::Draw(bool found) {
  const LBasePersion& base = entry_.ubase;
  follows.SetText(FormatNumber(base.concerneds));
  fans.SetText(FormatNumber(base.fans));
  visitors.SetText(FormatNumber(base.visitors));
  messages.SetText("0");
  name.SetText(base.name);
  id.SetText("ID:" + U64ToText(base.playerId));
  lv.SetText(FormatText(context_.texts.GetText("UIOtherPlayerInfo_Level"), {uint64_t{base.lv}}));
  RelationRowView::ShowTier(tier, context_, base.rank);
  head_.Show(context_.data, base.headID);
  uint32_t bits = entry_.relation.persionType;
  bool followed = PlayerRelationMgr::IsFollow(bits);
  bool blacked = PlayerRelationMgr::IsBlack(bits);
  // After a failed seek the entry can still carry a nonzero id, which the click handlers would
  // accept; it is `found` that keeps both buttons disabled then.
  followButton.SetInteractable(found && !followed);
  blackButton.SetInteractable(found && !blacked);
  // Intimacy counts only for a followed player: with intimate at 120 but no follow bit, the page
  // shows 0 points and the stranger text.
  uint32_t points = followed ? entry_.relation.intimate : 0;
  intimateName.SetText(followed ? context_.relations.GetIntimateName(points)
                                : context_.texts.GetText("UIOtherPlayerInfo_Stranger"));
  intimateValue.SetText(
      FormatText(context_.texts.GetText("UIOtherPlayerInfo_Intimacy"), {uint64_t{points}}));
}

void UIOtherPlayerInfo::onFollowClick() {
  // An id of 0 means that no player has been drawn yet, so no request goes out.
  uint64_t shown = entry_.ubase.playerId;
  if (shown != 0) context_.relations.RequestRelation(shown, common::HandleRelationType_Concerned);
}

void UIOtherPlayerInfo::onChatClick() {
  ShowNotice(context_.host.floatTextMgr, context_.texts.GetText("Chat_NotOpenYet"));
}

void UIOtherPlayerInfo::onBlackClick() {
  uint64_t shown = entry_.ubase.playerId;
  if (shown != 0) context_.relations.RequestRelation(shown, common::HandleRelationType_Black);
}

}  // namespace orbit
