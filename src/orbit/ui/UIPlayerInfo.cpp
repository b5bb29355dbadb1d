/*
 * Fills the player's own information page from the player, ranking and relation managers. Reset
 * draws everything once and then subscribes to the data refresh event, whose handler draws again
 * and tells listeners that the account changed. The head icon has its own path, because the answer
 * to a head change redraws only that image. The rank button works out how many cups are missing to
 * the next tier and shows the result in the shared tips bubble.
 */
#include "orbit/ui/UIPlayerInfo.hpp"

#include <string>

#include "orbit/common/Constants.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/PlayerRelationMgr.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UIAccountInfo.hpp"
#include "orbit/ui/UITipsDesc.hpp"
#include "orbit/ui/base/UIHeadIcon.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/UIHelper.hpp"

namespace orbit {

namespace {

constexpr const char* kDataRefresh = "Player_Data_Refresh";

// Joins two numbers with a slash: 30 and 100 give "30/100".
std::string Fraction(double a, double b) {
  std::string out = FormatNumber(a);
  out += '/';
  AppendNumber(out, b);
  return out;
}

}  // namespace

UIPlayerInfo::UIPlayerInfo(const ScreenContext& context, UITipsDesc& tips)
    : UIBase(context.ui), context_(context), tips_(tips) {
  subscriptions_.Add(context_.dispatcher.On<&UIPlayerInfo::OnMessage>(
      MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, this));
  // The page is registered as a panel inside the account screen, under kPagePath, and not as a
  // screen of its own.
  ui.RegisterPanel(UIAccountInfo::kScreenId, kPagePath, *this);
  HostHandler("onFollowBtnClick", &UIPlayerInfo::onFollowBtnClick);
  HostHandler("onFansBtnClick", &UIPlayerInfo::onFansBtnClick);
  HostHandler("onVisitorBtnClick", &UIPlayerInfo::onVisitorBtnClick);
  HostHandler("onLikeBtnClick", &UIPlayerInfo::onLikeBtnClick);
  HostHandler("onMessageBtnClick", &UIPlayerInfo::onMessageBtnClick);
}

void UIPlayerInfo::Create() {
  Init(Layout<UIPlayerInfo>{
      {"Text",
       {Bind(&UIPlayerInfo::name, "Name"), Bind(&UIPlayerInfo::id, "Id"),
        Bind(&UIPlayerInfo::lv1, "Lv1"), Bind(&UIPlayerInfo::lv2, "Lv2"),
        Bind(&UIPlayerInfo::cup, "Cup"), Bind(&UIPlayerInfo::exp, "Exp"),
        Bind(&UIPlayerInfo::todayExp, "TodayExp"), Bind(&UIPlayerInfo::rankName2, "RankName2"),
        Bind(&UIPlayerInfo::follows, "Follow|Count"), Bind(&UIPlayerInfo::fans, "Fans|Count"),
        Bind(&UIPlayerInfo::visitors, "Visitor|Count"),
        Bind(&UIPlayerInfo::messages, "Message|Count")}},
      {"Image",
       {Bind(&UIPlayerInfo::cupBar, "CupBar"), Bind(&UIPlayerInfo::lvBar, "LvBar"),
        Bind(&UIPlayerInfo::head, "Head")}},
      {"Widget", {Bind(&UIPlayerInfo::tierObject, "Tier")}},
      {"Button",
       {Bind(&UIPlayerInfo::tipAnchor, "TipAnchor"),
        Listen("SwitchAccount", &UIPlayerInfo::onSwithAccount),
        Listen("RankInfo", &UIPlayerInfo::onRankInfoClick),
        Listen("Head", &UIPlayerInfo::onPlayerIconClick)}},
  });
  // This must follow Init, which binds the tierObject that the tier view is built on.
  tier.Bind(ui.Helper(), tierObject);
}

void UIPlayerInfo::Reset() {
  Refresh();
  // Kept apart from subscriptions_: this one is made again at every showing, while the head answer
  // is subscribed once in the constructor.
  whileShown.Add(context_.dispatcher.On<&UIPlayerInfo::DataRefresh>(kDataRefresh, this));
}

// The page is redrawn before the event goes out, so listeners run when it already shows the new
// data.
void UIPlayerInfo::DataRefresh() {
  Refresh();
  Emit("Player_Account_Changed");
}

void UIPlayerInfo::OnMessage(const L2CAckHeadResult&) {
  RefreshHead();
}

void UIPlayerInfo::RefreshHead() {
  UIHeadIcon::Load(head, context_.data, context_.player.GetHeadID());
}

void UIPlayerInfo::Refresh() {
  const PlayerManager& player = context_.player;
  const DataUtil& data = context_.data;
  const RankCupRow* row = context_.ranking.GetPlayerRankInfo();
  name.SetText(player.GetName());
  id.SetText("ID: " + U64ToText(player.GetPlayerID()));
  lv1.SetText(FormatNumber(player.GetLv()));
  lv2.SetText(FormatNumber(player.GetLv()));
  cup.SetText(FormatNumber(player.GetCupNum()));
  // A level without an entry in the level table gives a need of 0, which goes to both the text and
  // the bar.
  double need = data.GetMaxExpByLv(TableKey(player.GetLv())).value_or(0);
  exp.SetText(Fraction(player.GetExp(), need));
  todayExp.SetText(Fraction(player.GetTodayExp(), player.GetTodayMaxExp()));
  lvBar.SetPer(UIHelper::ExpFraction(player.GetExp(), need));
  // Without a tier row, the tier name, icon, stars and cup bar keep what they showed before.
  if (row != nullptr) {
    std::string_view rankName = context_.texts.GetText(row->m_rankName);
    tier.name.SetText(rankName);
    rankName2.SetText(rankName);
    // Both ends belong to the tier, hence the + 1. A tier from 100 to 199 spans 100 cups, so a
    // player with 150 fills 50 of 100.
    double span = static_cast<double>(row->m_cupMax) - row->m_cupNum + 1;
    cupBar.SetPercentage(static_cast<double>(player.GetCupNum()) - row->m_cupNum, span);
    tier.icon.SetSprite(row->iconPath, row->iconbig);
    tier.ShowStars(row->smallcup_num, common::RankingUpImgPaht);
  }
  RefreshHead();
  const LBasePersion& self = context_.relations.GetSelfRelationInfo();
  follows.SetText(FormatNumber(self.concerneds));
  fans.SetText(FormatNumber(self.fans));
  visitors.SetText(FormatNumber(self.visitors));
  messages.SetText("0");
}

void UIPlayerInfo::onSwithAccount() {
  context_.host.mobile.UserCenter();
}

void UIPlayerInfo::onRankInfoClick() {
  uint32_t cups = context_.player.GetCupNum();
  std::string tip;
  // From this count on there is no next tier to name, so a fixed text replaces the calculation.
  if (cups >= common::RANK_MAXCUPNUM) {
    tip = context_.texts.GetText("UIPlayerInfo_cupMaxTips");
  } else {
    // The next tier is found by the first cup count above the current one. With a current tier
    // ending at 199 the lookup asks for 200; if that tier starts at 200 and the player has 150
    // cups, the tip says 50 are missing.
    const RankCupRow* current = context_.ranking.GetPlayerRankInfo();
    const RankCupRow* next =
        current == nullptr
            ? nullptr
            : context_.ranking.GetLastRankUpInfo(static_cast<uint32_t>(current->m_cupMax) + 1);
    // No current tier or no following one means there is nothing to count towards, so no tip
    // opens.
    if (next == nullptr) return;
    int64_t missing = static_cast<int64_t>(next->m_cupNum) - cups;
    tip = FormatText(context_.texts.GetText("UIPlayerInfo_NextcupTips"),
                     {context_.texts.GetText(next->m_rankName), missing});
  }
  tips_.ShowTips_Pos(tip, tipAnchor.Object().Position());
}

void UIPlayerInfo::onPlayerIconClick() {
  // This must stay equal to UIPlayerHeadList::kScreenId, the id the picker registers under.
  ui.Open("Menu/UI_PlayerHead");
}

}  // namespace orbit
