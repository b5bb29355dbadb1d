/*
 * Shows a two-page guide and decides at each reset whether it is seen. Reset reads the mode given
 * to setType and, in the first-run mode, also the player's level and a stored marker. Both page
 * changes go through ShowPage, which keeps pages and dots in step.
 */
#include "orbit/ui/guide/UIGuide.hpp"

#include "orbit/data/PlayerManager.hpp"
#include "orbit/util/LocalData.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

constexpr const char* kDotAtlas = "Assets/ABRes/UI/Common/Texture/interface_2";  // RankingListImgPath
constexpr const char* kCurrentDot = "guide-guide_point_green";
constexpr const char* kOtherDot = "guide-guide_point_white";

}  // namespace

UIGuide::UIGuide(UIManager& manager, const PlayerManager& player, LocalData& localData)
    : UIBase(manager, kScreenId), player_(player), localData_(localData) {
  HostHandler("ChangeGuideTo1", &UIGuide::ChangeGuideTo1);
  HostHandler("ChangeGuideTo2", &UIGuide::ChangeGuideTo2);
  HostHandler("Switch", &UIGuide::Switch);
  HostHandler("Back", &UIGuide::Back);
}

void UIGuide::Create() {
  Init(Layout<UIGuide>{
      {"Text_Language",
       {Label<UIGuide>("returnButton|Text", "UI_Guide_returnButton_Text"),
        Label<UIGuide>("guide1|guideText", "UI_Guide_guide1_guideText"),
        Label<UIGuide>("guide2|guideText", "UI_Guide_guide2_guideText")}},
      {"Widget", {Bind(&UIGuide::guide1, "guide1"), Bind(&UIGuide::guide2, "guide2")}},
      {"Image", {Bind(&UIGuide::dot1, "Dots|Active1"), Bind(&UIGuide::dot2, "Dots|Active2")}},
  });
}

void UIGuide::Reset() {
  // This branch returns before the marker is touched, so a review does not use up the first-run
  // showing.
  if (Reviewing()) {
    gameObject.SetActive(true);
    ChangeGuideTo1();
    return;
  }
  std::string key = MarkerKey();
  // Both conditions must hold: level 1 without a marker shows the guide, while level 2 or an
  // existing marker hides it.
  if (player_.GetLv() <= 1 && !localData_.GetString(key)) {
    gameObject.SetActive(true);
    ChangeGuideTo1();
    localData_.SetString(key, "");
  } else {
    gameObject.SetActive(false);  // opened, but it stays out of sight
  }
}

void UIGuide::ChangeGuideTo1() {
  ShowPage(true);
}

void UIGuide::ChangeGuideTo2() {
  ShowPage(false);
}

void UIGuide::Switch() {
  // An unset type_ compares unequal to seeing, so before any setType call this takes the Back
  // branch.
  if (Reviewing()) {
    ChangeGuideTo1();
  } else {
    Back();
  }
}

void UIGuide::Back() {
  gameObject.SetActive(false);
}

std::string UIGuide::MarkerKey() const {
  // Player id 42 gives "42_guide_0".
  return U64ToText(player_.GetPlayerID()) + "_guide_0";
}

void UIGuide::ShowPage(bool first) {
  guide1.SetActive(first);
  guide2.SetActive(!first);
  // One dot is green at a time: with first false, dot1 turns white and dot2 green.
  dot1.SetSprite(kDotAtlas, first ? kCurrentDot : kOtherDot);
  dot2.SetSprite(kDotAtlas, first ? kOtherDot : kCurrentDot);
}

}  // namespace orbit
