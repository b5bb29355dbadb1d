/*
 * Fills the match result from the host's records and lends its formatting to other screens, such
 * as the elimination screen. Reset copies the ranking into entries_ and splits it in two: the
 * first half is the player's team, the second the other one. The rows read that copy through
 * Entry, and positions_ gives both lists their places, so both vectors must be ready before the
 * lists are updated.
 */
#include "orbit/ui/UIVersusGameResult.hpp"

#include <cstdlib>

#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/EnemyListItem.hpp"
#include "orbit/ui/OurListItem.hpp"
#include "orbit/util/TextFormat.hpp"
#include "orbit/util/UIHelper.hpp"

namespace orbit {

UIVersusGameResult::UIVersusGameResult(UIManager& manager, const DataUtil& data, const Texts& texts,
                                       PlayerManager& player, const RankingUpMgr& ranks,
                                       Services host)
    : UIBase(manager, kScreenId),
      data_(data),
      texts_(texts),
      player_(player),
      ranks_(ranks),
      host_(host) {
  constexpr TextKey kResultKeys[] = {
      "UIVersusGameResult_resultStr0", "UIVersusGameResult_resultStr1",
      "UIVersusGameResult_resultStr2", "UIVersusGameResult_resultStr3"};
  // The array is sized by the highest result, so if that changes, the build stops until there is
  // one key for each flag.
  static_assert(std::size(kResultKeys) == std::tuple_size_v<decltype(resultStr_)>);
  // The flag is the index, so the keys must stand in the order of the result values.
  for (size_t flag = 0; flag < resultStr_.size(); ++flag)
    resultStr_[flag] = texts.GetText(kResultKeys[flag]);
}

void UIVersusGameResult::Create() {
  using R = UIVersusGameResult;
  std::vector<LayoutEntry<R>> labels{
      Label<R>("TitleBg|Title1", "UI_VersusGameResult_title1"),
      Label<R>("TitleBg|Title2", "UI_VersusGameResult_bg1_title2"),
      Label<R>("Ensure|Text", "UI_VersusGameResult_ensure_Text"),
  };
  struct Column {
    const char* object;
    TextKey key;
  };
  constexpr Column kColumns[] = {{"Name", "UI_VersusGameResult_TitleName"},
                                 {"Kill", "UI_VersusGameResult_TitleKill"},
                                 {"Reinforce", "UI_VersusGameResult_TitleReinforce"},
                                 {"Exp", "UI_VersusGameResult_TitleExp"},
                                 {"Score", "UI_VersusGameResult_TitleScore"}};
  // Both teams have the same five columns; this makes paths such as "Our|Header|Kill" and
  // "Enemy|Header|Score".
  for (const char* team : {"Our", "Enemy"}) {
    for (const Column& column : kColumns) {
      labels.push_back(Label<R>(std::string(team) + "|Header|" + column.object, column.key));
    }
  }
  Init(Layout<R>{
      {"Text_Language", std::move(labels)},
      {"Text",
       {Bind(&R::titleText, "Title"), Bind(&R::nameText, "Player|Name"), Bind(&R::timeText, "Time"),
        Bind(&R::levelText, "Player|Level"), Bind(&R::rankNameText, "Player|RankName"),
        Bind(&R::cupText, "Player|Cup"), Bind(&R::cupChangeText, "Player|CupChange"),
        Bind(&R::expText, "Player|Exp"), Bind(&R::ourTotal, "Our|Total"),
        Bind(&R::enemyTotal, "Enemy|Total"), Bind(&R::ourResult, "Our|Result"),
        Bind(&R::enemyResult, "Enemy|Result")}},
      {"Slider", {Bind(&R::levelBar, "Player|LvBar")}},
      {"Image", {Bind(&R::rankIcon, "Player|RankIcon")}},
      {"List",
       {Bind(&R::ourList, "Our|List", ItemClass<OurListItem>(*this)),
        Bind(&R::enemyList, "Enemy|List", ItemClass<EnemyListItem>(*this))}},
      {"Button", {Listen("Ensure", &R::BackBtnClick)}},
  });
}

void UIVersusGameResult::Reset() {
  nameText.SetText(player_.GetName());
  timeText.SetText(host_.uiUtil.ConverSecToString(host_.gameMgr.RemainSecs()));
  // Without a summary these widgets keep what they held, while the bar, the lists and the totals
  // below are still filled.
  if (auto summary = host_.player.GetRandInfoByMine(player_.GetPlayerID())) {
    titleText.SetText(ResultStr(summary->resultFlag));
    levelText.SetText(FormatNumber(summary->level));
    rankNameText.SetText(summary->rankName);
    cupText.SetText(FormatNumber(summary->scupNum));
    cupChangeText.SetText(CupChangeText(summary->cupChange));
    expText.SetText("+" + FormatNumber(summary->exp));
    ShowRankIcon(rankIcon, summary->scupNum);
  }
  // A level past the level table has no need: its bar is full, as at the top level.
  double need = data_.GetMaxExpByLv(player_.GetLv()).value_or(0);
  // The bar uses the level and experience of the player data, not the summary's level shown in the
  // text.
  levelBar.SetValue(UIHelper::ExpFraction(player_.GetExp(), need));

  std::span<const MatchRankEntry> list = host_.player.GetRankList();
  // Copied so that rows reading through Entry after this call do not depend on the host's list
  // staying as it is.
  entries_.assign(list.begin(), list.end());
  const size_t n = TeamSize();  // an odd last entry belongs to neither team
  positions_.resize(n);
  // With 7 entries n is 3: both lists get 1, 2, 3, the teams are entries 0 to 2 and 3 to 5, and
  // entry 6 is left out.
  for (size_t i = 0; i < n; ++i) positions_[i] = static_cast<int>(i) + 1;
  ourList.update(positions_);
  enemyList.update(positions_);

  int64_t ours = 0;
  int64_t theirs = 0;
  for (size_t i = 0; i < n; ++i) {
    const MatchRankEntry& entry = entries_[i];
    ours += entry.cellNum;
    // The player is looked for in the first half only; if not found there, both outcome texts keep
    // what they held.
    if (IsOwn(entry)) {
      ourResult.SetText(ResultStr(entry.resultFlag));
      // The other team's outcome mirrors the player's around the scale of 0 to 3: flag 0 gives 3,
      // and flag 1 gives 2. Widening first keeps the subtraction signed.
      enemyResult.SetText(ResultStr(
          std::abs(static_cast<int64_t>(entry.resultFlag) - common::MatchResult_Crushed)));
    }
  }
  // Ends at 2 * n rather than at the end of the list, so an odd last entry adds to neither total.
  for (size_t i = n; i < 2 * n; ++i) theirs += entries_[i].cellNum;
  ourTotal.SetText(FormatNumber(static_cast<double>(ours)));
  enemyTotal.SetText(FormatNumber(static_cast<double>(theirs)));
}

void UIVersusGameResult::BackBtnClick() {
  player_.setGuideIDDataToCS();
  host_.gameMgr.GoToLoginScene();
}

std::string_view UIVersusGameResult::ResultStr(int64_t flag) const {
  // Checked while still signed, because -1 cast to size_t would become a huge index.
  if (flag < 0 || flag >= static_cast<int64_t>(resultStr_.size())) return {};
  return resultStr_[static_cast<size_t>(flag)];
}

std::string UIVersusGameResult::CupChangeText(int32_t change) {
  // A negative number brings its own minus sign, while the plus sign below has to be added. Zero
  // counts as no loss and is shown in green as +0.
  if (change < 0) return "(<color=red>" + FormatNumber(change) + "</color>)";
  return "(<color=green>+" + FormatNumber(change) + "</color>)";
}

void UIVersusGameResult::ShowRankIcon(UIImage& image, int64_t cups) const {
  // A negative count is taken as 0 before the cast; -5 would otherwise wrap to 4294967291.
  auto clamped = static_cast<uint32_t>(cups < 0 ? 0 : cups);
  auto atlas = ranks_.GetRankUpIconPath(clamped);
  auto sprite = ranks_.GetRankUpIcon(clamped);
  // Both the atlas and the sprite are needed; if either is absent the image keeps what it showed.
  if (atlas && sprite) image.SetSprite(*atlas, *sprite);
}

bool UIVersusGameResult::IsOwn(const MatchRankEntry& entry) const {
  return entry.uiOwnerId == player_.GetPlayerID();
}

}  // namespace orbit
