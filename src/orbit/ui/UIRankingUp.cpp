/*
 * Shows what a match changed: cups and rank tier, experience and level, stars earned and a tip
 * about an item. UpdateInfo takes the match summary and the player's current data and works back
 * to the values before the match. Reset then starts the two timers, and the registered callbacks
 * move the bars by a progress value, stepping animTier_ and animLevel_ whenever a boundary is
 * crossed. These callbacks depend on the state that TrophyPart and ExperiencePart prepare, so the
 * preparation has to come first. Closing the screen leads on to the match result screen.
 */
#include "orbit/ui/UIRankingUp.hpp"

#include <algorithm>

#include "orbit/common/ItemEnums.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/SkinManager.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/UIVersusGameResult.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/UIHelper.hpp"

namespace orbit {

namespace {

constexpr Color kGainTint{199, 158, 59, 255};
constexpr Color kLossTint{169, 128, 28, 255};

// Scales the byte channels to the 0 to 1 range that setColor is given here: 255 becomes 1 and 51
// becomes 0.2.
void Tint(UIImage& image, Color c) {
  image.setColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

}  // namespace

UIRankingUp::UIRankingUp(UIManager& manager, const DataUtil& data, const Texts& texts,
                         const PlayerManager& player, const SkinManager& skins,
                         const UIVersusGameResult& result, UISkinInfo& skinDetails, Services host)
    : UIBase(manager, kScreenId),
      data_(data),
      texts_(texts),
      player_(player),
      skins_(skins),
      result_(result),
      host_(host),
      skinDetails_(skinDetails) {
  // The order matters: TrophyPart picks an entry by the rank change plus one, so down is 0,
  // unchanged is 1 and up is 2.
  rankTxt_ = {std::string(texts.GetText("UIRankingUp_RankTxt_Down")), std::string(),
              std::string(texts.GetText("UIRankingUp_RankTxt_Up"))};
  levelUpTxt_ = std::string(texts.GetText("UIRankingUp_ExpTxt_LvUp"));
  HostHandler("updateCupCallback", &UIRankingUp::updateCupCallback);
  HostHandler("endUpdateCupCallback", &UIRankingUp::endUpdateCupCallback);
  HostHandler("updateExpCallback", &UIRankingUp::updateExpCallback);
  HostHandler("endUpdateExpCallback", &UIRankingUp::endUpdateExpCallback);
}

void UIRankingUp::Create() {
  using U = UIRankingUp;
  Init(Layout<U>{
      {"Text_Language",
       {Label<U>("Cup|Title", "UI_Rank_up_rankState"), Label<U>("Exp|Title", "UI_Rank_up_expState"),
        Label<U>("Cup|RankText", "UI_Rank_up_rankState_ranktext"),
        Label<U>("Exp|ExpTitle", "UI_Rank_up_expState_exptxt"),
        Label<U>("Money|Title", "UI_Rank_up_money_title"), Label<U>("Hint", "UI_Rank_up_text"),
        Bind(&U::tierName, "Cup|RankName"), Bind(&U::rankChangeText, "Cup|RankChange"),
        Bind(&U::levelChangeText, "Exp|LvChange")}},
      {"Text",
       {Bind(&U::resultText, "Result"), Bind(&U::cupNumText, "Cup|CupNum"),
        Bind(&U::cupChangeText, "Cup|CupChange"), Bind(&U::levelText, "Exp|Level"),
        Bind(&U::expText, "Exp|ExpNum"), Bind(&U::expGainText, "Exp|ExpGain"),
        Bind(&U::tipText, "Tip|Text"), Bind(&U::starsEarnedText, "Money|Value")}},
      {"Image",
       {Bind(&U::tierIcon, "Cup|RankIcon"), Bind(&U::cupBeforeBar, "Cup|BeforeBar"),
        Bind(&U::cupGainBar, "Cup|GainBar"), Bind(&U::expBeforeBar, "Exp|BeforeBar"),
        Bind(&U::expGainBar, "Exp|GainBar"), Bind(&U::tipIcon, "Tip|Icon")}},
      {"Widget",
       {Bind(&U::starGroup, "Cup|Stars"), Bind(&U::badge, "Cup|Badge"),
        Bind(&U::levelUpFlash, "Exp|Flash"), Bind(&U::tipPanel, "Tip"), Bind(&U::hint, "Hint"),
        Bind(&U::confirmButton, "ConfirmButton")}},
      {"TimerItem", {Bind(&U::cupTimer, "Cup"), Bind(&U::expTimer, "Exp")}},
      {"Button", {Listen("Tip", &U::EquipTip), Listen("ConfirmButton", &U::Close)}},
  });
  // The widget names count from 1 and the arrays from 0: stars[0] is "Cup|Stars|star1", and its
  // animation object is the child "Anim" below it.
  for (size_t i = 0; i < stars.size(); ++i) {
    std::string path = "Cup|Stars|star" + std::to_string(i + 1);
    gui::GameObject star = ui.Helper().GetObject(gameObject, path);
    stars[i] = UIImage(star.Get<gui::Image>(), ui.Gui());
    starAnims[i] = ui.Helper().GetObject(gameObject, path + "|Anim");
  }
}

void UIRankingUp::Reset() {
  gameObject.SetAsLastSibling();
  hint.SetActive(false);
  badge.SetActive(false);
  // Hidden before UpdateInfo runs, because UpdateInfo shows the button again when there is no
  // summary; the other order would undo that.
  confirmButton.SetActive(false);
  starGroup.SetActive(true);
  UpdateInfo();
  // The timers start last, when the starting cups, tier, level and experience have been set for
  // this match.
  cupTimer.start();
  expTimer.start();
}

void UIRankingUp::Close() {
  ui.Close(kScreenId);
  ui.Open(UIVersusGameResult::kScreenId);
}

void UIRankingUp::UpdateInfo() {
  std::optional<MatchSummary> summary = host_.player.GetRandInfoByMine(player_.GetPlayerID());
  // Without a summary nothing changed that could animate: the confirm button shows at once.
  summary_ = summary.value_or(MatchSummary{});
  if (!summary) confirmButton.SetActive(true);
  starsEarnedText.SetText(FormatNumber(summary_.star));
  std::string mode = host_.gameMgr.currentMode();
  // These two modes show a result text chosen by the result flag; other modes show the player's
  // place.
  if (mode == "VersusMode" || mode == "GuideMode") {
    resultText.SetText(result_.ResultStr(summary_.resultFlag));
  } else {
    int32_t place = host_.player.GetRankById(player_.GetPlayerID());
    resultText.SetText(FormatText(texts_.GetText("UIRankingUp_ResultTxt"), {int64_t{place}}));
  }
  TrophyPart();
  ExperiencePart();
  ShowTip(player_.GetLv() > player_.GetPreLv() ? 1 : 0);
}

const RankCupRow* UIRankingUp::Tier(int64_t tier) const {
  return data_.GetRankInfo(tier);
}

void UIRankingUp::TrophyPart() {
  // Worked back from the present count: 120 cups after a change of +20 means 100 before. The cast
  // to double keeps the fractions that the animation needs.
  cupsBefore_ = static_cast<double>(player_.GetCupNum()) - summary_.cupChange;
  // The animation begins at the tier held before the match, and updateCupCallback moves it from
  // there one tier at a time.
  animTier_ = static_cast<int32_t>(player_.GetPreSegMent());
  cupNumText.SetText(FormatNumber(player_.GetCupNum()));
  cupChangeText.SetText(UIHelper::GetIntBySymbol(summary_.cupChange));
  // The clamp keeps the index inside the three texts, however many tiers were crossed: a change of
  // 3 becomes 1 and picks entry 2.
  const int change = std::clamp(summary_.rankChange, -1, 1);
  rankChangeText.text.SetText(rankTxt_[static_cast<size_t>(change + 1)]);
  rankChangeText.SetActive(summary_.rankChange != 0);
  if (const RankCupRow* current = Tier(player_.GetsegMent())) {
    double span = current->m_cupMax - current->m_cupNum + 1;
    auto f = static_cast<float>((cupsBefore_ - current->m_cupNum) / span);
    tierName.SetText(current->m_rankName);
    tierIcon.SetSprite(current->iconPath, current->iconbig);
    cupBeforeBar.SetPer(f);
    cupGainBar.SetPer(f);
  }
  if (const RankCupRow* animated = Tier(animTier_)) ShowStars(*animated);
}

// Also switches off all star animations, so a caller that wants one running must switch it on
// afterwards, as TierUp does.
void UIRankingUp::ShowStars(const RankCupRow& tier) {
  RankView::ShowStarRow(stars, tier.smallcup_num, RankView::kStarAtlas);
  for (gui::GameObject& anim : starAnims) anim.SetActive(false);
}

void UIRankingUp::TierUp(int32_t tier) {
  const RankCupRow* row = Tier(tier);
  if (row == nullptr) return;
  // Star counts start at 1 and the animation slots at 0, so a tier with 3 stars plays
  // starAnims[2], its newest star.
  const int32_t k = row->smallcup_num;
  if (k == 1 && tier > 1) badge.SetActive(true);  // the first star of a new badge
  ShowStars(*row);
  // A tier without stars (the top one) has no star to animate.
  if (k >= 1 && k <= static_cast<int32_t>(starAnims.size())) starAnims[k - 1].SetActive(true);
}

// Computes the cup count for this moment, moves to a neighbouring tier if the count has left the
// current one, and draws the position inside that tier. A call crosses one boundary at most;
// further ones are left to later calls, which continue from animTier_.
void UIRankingUp::updateCupCallback(float progress) {
  const double p = std::min(progress, 1.0f);
  const RankCupRow* t = Tier(animTier_);
  if (t == nullptr) return;
  const int32_t change = summary_.cupChange;
  double x = cupsBefore_ + p * change;
  const RankCupRow* next = Tier(animTier_ + 1);
  // Example with tiers 100 to 199 and 200 to 299: 190 cups, a change of +20 and progress 0.75 give
  // x = 205. That is past 199, so x becomes 205 - 199 - 1 = 5, counted from the start of the next
  // tier, and the bar shows 5 / 100.
  if (x > t->m_cupMax && change > 0 && next != nullptr) {  // never past the last tier
    x = x - t->m_cupMax - 1;
    ++animTier_;
    TierUp(animTier_);
    t = next;
    tierName.SetText(t->m_rankName);
  } else if (x < t->m_cupNum && change <= 0) {
    // Tier 1 is the floor. Falling from 205 to 195 moves from the tier at 200 to the one at 100,
    // where x becomes 95 and the bar shows 95 / 100.
    animTier_ = std::max(1, animTier_ - 1);
    if (const RankCupRow* lower = Tier(animTier_)) t = lower;
    x -= t->m_cupNum;
  } else {
    x -= t->m_cupNum;
  }
  auto q = static_cast<float>(x / (t->m_cupMax + 1 - t->m_cupNum));
  // On a gain the gain bar grows while the other stays, so the difference is what was won. On a
  // loss the before bar shrinks instead, and the gain bar, left in place with the loss tint, shows
  // what was lost. No change moves neither.
  if (change > 0) {
    cupGainBar.SetPer(q);
    Tint(cupGainBar, kGainTint);
  } else if (change < 0) {
    cupBeforeBar.SetPer(q);
    Tint(cupGainBar, kLossTint);
  }
}

void UIRankingUp::endUpdateCupCallback() {
  // The experience animation's end does the same, so whichever finishes first brings up the
  // button.
  confirmButton.SetActive(true);
}

void UIRankingUp::ExperiencePart() {
  // Level and experience start from their values before the match for the animation, while expText
  // already shows the final experience.
  animLevel_ = player_.GetPreLv();
  expStart_ = player_.GetPreExp();
  expToAdd_ = summary_.exp;
  expText.SetText(FormatNumber(player_.GetExp()));
  expGainText.SetText(UIHelper::GetIntBySymbol(expToAdd_));
  ShowLevelInfo();
  levelChangeText.text.SetText(levelUpTxt_);
  levelChangeText.SetActive(animLevel_ < player_.GetLv());
  // Has to come after the level-up text, as it replaces it: at the daily limit the message shows
  // even when no level was gained.
  if (player_.GetTodayExp() >= player_.GetTodayMaxExp()) {
    levelChangeText.SetText("UI_Rank_up_expState_expmax");
    levelChangeText.SetActive(true);
  }
}

// Sets levelExp_ for the level now being animated and puts both bars at its starting point. It
// runs once at the start and again after each level gained, and updateExpCallback relies on the
// new levelExp_.
void UIRankingUp::ShowLevelInfo() {
  // A level past the level table counts as the top level: no need, a full bar, no level-up.
  levelExp_ = data_.GetMaxExpByLv(animLevel_).value_or(0);
  float g = UIHelper::ExpFraction(expStart_, levelExp_);
  levelText.SetText(FormatNumber(animLevel_));
  expBeforeBar.SetPer(g);
  expGainBar.SetPer(g);
}

void UIRankingUp::updateExpCallback(float progress) {
  const double e = progress * expToAdd_ + expStart_;
  // On a level-up, the part that filled the old level is taken off. With 80 of 100 and 50 to add,
  // progress 0.5 gives 105, so expToAdd_ becomes 50 - 20 = 30 and expStart_ becomes 0. Later calls
  // use these values, and progress 1 ends at 30 in the new level. A need of 0 never counts as a
  // level-up.
  if (levelExp_ > 0 && e >= levelExp_) {
    expToAdd_ -= levelExp_ - expStart_;
    ++animLevel_;
    expStart_ = 0;
    ShowLevelInfo();
    levelUpFlash.SetActive(true);
    return;
  }
  expGainBar.SetPer(UIHelper::ExpFraction(e, levelExp_));
}

void UIRankingUp::endUpdateExpCallback() {
  confirmButton.SetActive(true);
}

// Fills the tip panel and remembers the item and kind that EquipTip uses on a press. Without a tip
// or its row the panel is hidden and the remembered values stay unchanged.
void UIRankingUp::ShowTip(int mode) {
  std::optional<LvTip> tip = data_.GetLvTip(player_.GetLv(), mode);
  const bool shown = tip && tip->row != nullptr;
  tipPanel.SetActive(shown);
  if (!shown) return;
  const TargetRow& row = *tip->row;
  tipEquipId_ = row.TypeId;
  tipKind_ = tip->kind;
  tipIcon.SetSprite(row.iconPath, row.icon);
  if (tipKind_ == 0) {
    // The text gets the target level and the levels still missing: target 10 at level 7 passes 10
    // and 3.
    const int64_t level = player_.GetLv();
    tipText.SetText(FormatText(texts_.GetText(row.AdvanceTips),
                               {int64_t{row.TargetMaxParam}, row.TargetMaxParam - level}));
  } else {
    tipText.SetText(texts_.GetText(row.UnlockTips));
  }
}

void UIRankingUp::EquipTip() {
  // A tip that announces a skin unlocked now shows the skin in its real state, not as locked.
  std::string_view state = common::eItemStateStr(common::eItemState::Unlock);
  if (tipKind_ == 1) {
    const EquipRow* equip = data_.GetEquipData(tipEquipId_);
    // The real state needs an equip row, a goods row for its shop item and a known item state. If
    // one of them is missing, the Unlock state chosen above stays.
    const ShopGoodsRow* goods =
        equip == nullptr ? nullptr : FindRow<ShopGoodsRow>(TableKey(equip->uiShopItemId));
    if (goods != nullptr) {
      if (auto real = skins_.GetItemState(*goods)) state = common::eItemStateStr(*real);
    }
  }
  skinDetails_.SetDataAndOpen(tipEquipId_, state, 0);
}

}  // namespace orbit
