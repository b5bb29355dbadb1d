/*
 * Requests the cup ranking at each showing and draws the answer as rows plus the player's own
 * entry. Two paths lead to Draw: OnMessage draws a fresh answer if the widgets exist, and Reset
 * draws the kept one while the new request is under way. The network manager holds a pointer to
 * last_ for this, so registering and unregistering must stay paired over the object's life. Only
 * the rank in the own entry comes from the answer; the rest is read from local player data.
 */
#include "orbit/ui/UIRankingList.hpp"

#include "orbit/common/Constants.hpp"
#include "orbit/common/MatchEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/net/NetManager.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/RankingListItem.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"
#include "orbit/ui/others/UIOtherPlayerInfo.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

constexpr uint32_t kRankedBelow = 200;

}  // namespace

UIRankingList::UIRankingList(const ScreenContext& context, UIOtherPlayerInfo& otherInfo)
    : UIBase(context.ui, kScreenId), context_(context), otherInfo_(otherInfo) {
  RegistMessage();
  ui.Register(*this);
}

// The network manager must give up its pointer to last_ before that member is destroyed, or a
// later answer would be swapped into freed memory.
UIRankingList::~UIRankingList() {
  UnRegistMessage();
}

void UIRankingList::RegistMessage() {
  subscriptions_.Add(context_.dispatcher.On<&UIRankingList::OnMessage>(
      MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, this));
  context_.net.KeepLast(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, &last_);
}

void UIRankingList::UnRegistMessage() {
  subscriptions_.Clear();
  // Passing null withdraws the pointer set in RegistMessage. The message type is spelled out
  // because it cannot be deduced from nullptr.
  context_.net.KeepLast<L2CAckRankListResult>(MsgEnum::LOGIN_ACK_CLIENT_RANKLIST_RESULT, nullptr);
}

void UIRankingList::Create() {
  Init(Layout<UIRankingList>{
      {"Text_Language",
       {Bind(&UIRankingList::cupRankText, "CupRank", "UI_RankingList_CupRank_Text"),
        Bind(&UIRankingList::titleRanking, "TitleBg|TitleRanking",
             "UI_RankingList_TitleBg_TitleRanking"),
        Bind(&UIRankingList::titleUserName, "TitleBg|TitleUserName",
             "UI_RankingList_TitleBg_TitleUserName"),
        Bind(&UIRankingList::titleDan, "TitleBg|TitleDan", "UI_RankingList_TitleBg_TitleDan"),
        Bind(&UIRankingList::titleGrowth, "TitleBg|TitleGrowthThisWeek",
             "UI_RankingList_TitleBg_TitleGrowthThisWeek"),
        Bind(&UIRankingList::description, "Description", "UI_RankingList_CupRank_Description")}},
      {"List", {Bind(&UIRankingList::list, "List", ItemClass<RankingListItem>(*this))}},
      {"Text",
       {Bind(&UIRankingList::selfRank, "Self|Rank"), Bind(&UIRankingList::selfName, "Self|Name"),
        Bind(&UIRankingList::selfCup, "Self|Cup"), Bind(&UIRankingList::selfWeek, "Self|Week")}},
      {"Image", {Bind(&UIRankingList::selfHead, "Self|Head")}},
      {"Widget", {Bind(&UIRankingList::selfTierObject, "Self|Tier")}},
      {"Button", {Listen("CloseButton", &UIRankingList::onCloseClick)}},
  });
  selfTier.Bind(ui.Helper(), selfTierObject);
}

void UIRankingList::Reset() {
  // The mask goes up before the request is sent, and OnMessage takes it down.
  context_.host.screenMask.Show();
  context_.net.Send(MsgEnum::CLIENT_REQUEST_LOGIN_RANKLIST,
                    C2LRequestRankList{1, common::RankType_Cups});
  // The own head is loaded here at each showing, since DrawSelf does not touch it.
  UIHeadIcon::Load(selfHead, context_.data, context_.player.GetHeadID());
  // An answer that came while the list was closed (or before this tree) is shown until the new
  // one replaces it.
  if (answered_) Draw(last_);
}

// The answer is drawn from the network manager's record; once every subscriber has seen it, the
// manager swaps it into last_ (KeepLast), for the next showing.
void UIRankingList::OnMessage(const L2CAckRankListResult& answer) {
  // This comes before the check for widgets, so the mask is lifted even when there is nothing to
  // draw on.
  context_.host.screenMask.HideEx();
  // Set even if nothing is drawn: it tells Reset that an answer has come, so that the initial
  // empty last_ is never shown as a ranking.
  answered_ = true;
  if (created && !IsNil(gameObject)) Draw(answer);
}

void UIRankingList::Draw(const L2CAckRankListResult& answer) {
  list.update(answer.sRankList);
  DrawSelf(answer);
}

void UIRankingList::DrawSelf(const L2CAckRankListResult& answer) {
  uint32_t own = answer.uiSelfRank;
  // Ranks 1 to 199 are shown as numbers. 0, and 200 or more, get the fixed text instead.
  if (own >= 1 && own < kRankedBelow) {
    selfRank.SetText(FormatNumber(own));
  } else {
    selfRank.SetText(context_.texts.GetText("UIRankingList_selfOrderText"));
  }
  selfName.SetText(context_.texts.GetText("UIRankingList_selfNameText"));
  selfTier.Show(context_.ranking.GetPlayerRankInfo(), context_.texts);
  selfCup.SetText(FormatNumber(context_.player.GetCupNum()));
  RankView::ShowWeekChange(selfWeek, context_.player.GetWeekCupNum());
}

void UIRankingList::OnRowClick(uint64_t playerId) {
  // The player's own row opens nothing; the profile screen behind this call is for other players.
  if (playerId == context_.player.GetPlayerID()) return;
  otherInfo_.OpenFor(playerId);
}

}  // namespace orbit
