/*
 * Shows how the player was eliminated, from the record the player data holds, and routes the two
 * ways out of the screen. Create ties the fields to their widgets, so it has to run before Reset
 * writes to them. Reset keeps nothing between showings: it reads the record afresh each time and
 * borrows the match result screen's trophy text and icon, so both screens show them alike.
 */
#include "orbit/ui/UISelfAssiMilate.hpp"

#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/UIVersusGameResult.hpp"
#include "orbit/util/Duration.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

UISelfAssiMilate::UISelfAssiMilate(UIManager& manager, const Texts& texts,
                                   const PlayerManager& player, RankingUpMgr& ranks,
                                   const UIVersusGameResult& result, Services host)
    : UIBase(manager, kScreenId),
      texts_(texts),
      player_(player),
      ranks_(ranks),
      result_(result),
      host_(host) {}

void UISelfAssiMilate::Create() {
  using S = UISelfAssiMilate;
  Init(Layout<S>{
      {"Text_Language",
       {Label<S>("Time|Title", "UI_SelfAssiMilate_time"),
        Label<S>("Cup|Title", "UI_SelfAssiMilate_cup"), Bind(&S::rankName, "Rank|Name")}},
      {"Text",
       {Bind(&S::messageText, "Message"), Bind(&S::timeText, "Time|Value"),
        Bind(&S::cupText, "Cup|Value"), Bind(&S::cupChangeText, "Cup|Change")}},
      {"Image", {Bind(&S::rankIcon, "Rank|Icon")}},
      {"Button", {Listen("BackButton", &S::BackBtnClick), Listen("SeeButton", &S::seeGame)}},
  });
}

void UISelfAssiMilate::Reset() {
  const DieData& die = player_.GetDieData();
  // An empty name means that no other player was involved, so the suicide text is shown as it is;
  // otherwise the name goes into the elimination text.
  messageText.SetText(
      die.name.empty() ? std::string(texts_.GetText("UISelfAssiMilate_Suicide"))
                       : FormatText(texts_.GetText("UISelfAssiMilate_BeEliminated"), {die.name}));
  timeText.SetText(common::GetDuration(die.life, common::GetDraStyle::Second, texts_));
  // The tier of the player's trophies now, the icon of the trophies the record names.
  if (const RankCupRow* tier = ranks_.GetPlayerRankInfo()) rankName.SetText(tier->m_rankName);
  cupText.SetText(FormatNumber(die.scupNum));
  cupChangeText.SetText(UIVersusGameResult::CupChangeText(die.cupChange));
  result_.ShowRankIcon(rankIcon, die.scupNum);
}

void UISelfAssiMilate::BackBtnClick() {
  host_.gameMgr.GoToLoginScene();
}

void UISelfAssiMilate::seeGame() {
  // The mode is switched before the screen goes away; unlike BackBtnClick, this does not load
  // another scene.
  host_.gameMgr.SetCurGameMode(GameType::seeing);
  ui.Close(kScreenId);
}

}  // namespace orbit
