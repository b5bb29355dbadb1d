/*
 * Draws the lobby menu from the player, rank and table data and opens the other screens from its
 * buttons. Create binds the widgets and opens the notice; Reset subscribes to player data changes,
 * draws the current values and announces a waiting unlock. Later changes come back through
 * UpdateRankInfo, while a head result redraws only the head icon. The head result subscription is
 * made in the constructor, so it does not depend on the menu being open.
 */
#include "orbit/ui/UIMenuMain.hpp"

#include <string>

#include "orbit/config/DataUtil.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/data/RandomNameMgr.hpp"
#include "orbit/data/RankingUpMgr.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/MsgEnum.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/ui/RankView.hpp"
#include "orbit/ui/UINotice.hpp"
#include "orbit/ui/UISetting.hpp"
#include "orbit/ui/UISharePanel.hpp"
#include "orbit/ui/chat/UIChatPanel.hpp"
#include "orbit/ui/galaxy/UISkinOccupyDisplay.hpp"
#include "orbit/ui/guide/UIGuide.hpp"
#include "orbit/util/IsNil.hpp"
#include "orbit/util/LEventDispatcher.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {

namespace {

// Path prefix for the stars: Create appends 1 to 5, giving "Top|Rank|Icon|Stars|star1" up to
// "star5".
constexpr const char* kStarGroup = "Top|Rank|Icon|Stars|star";

}  // namespace

UIMenuMain::UIMenuMain(UIManager& manager, LEventDispatcher& dispatcher, const DataUtil& data,
                       const Texts& texts, PlayerManager& player, RankingUpMgr& ranks,
                       const RandomNameMgr& names, Screens screens, Services host)
    : UIBase(manager, kScreenId),
      dispatcher_(dispatcher),
      data_(data),
      texts_(texts),
      player_(player),
      ranks_(ranks),
      names_(names),
      screens_(screens),
      host_(host) {
  // Registered before any widget exists, so a head result can arrive while the image is still
  // unbound; UpdateHeadIcon checks for that.
  RegistMessage();
}

void UIMenuMain::RegistMessage() {
  subscriptions_.Add(
      dispatcher_.On<&UIMenuMain::OnHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, this));
}

void UIMenuMain::UnRegistMessage() {
  // Drops what RegistMessage added; after this a head result no longer redraws the icon until
  // RegistMessage is called again.
  subscriptions_.Clear();
}

void UIMenuMain::Create() {
  using M = UIMenuMain;
  Init(Layout<M>{
      {"Text_Language",
       {
           Label<M>("InputName|Placeholdername", "UI_MenuMain_InputName_Placeholdername"),
           Label<M>("InputName|Placeholder", "UI_MenuMain_InputName_Placeholder"),
           Label<M>("ClassicModeStartButton|Text", "UI_MenuMain_ClassicModeStartButton_Text"),
           Label<M>("TeamStartButton|Text", "UI_MenuMain_TeamStartButton_Text"),
           Label<M>("askButton|Text", "UI_MenuMain_askButton_Text"),
           Label<M>("SettingButton|Text", "UI_MenuMain_SettingButton_Text"),
           Label<M>("ShareButton|Text", "UI_MenuMain_ShareButton_Text"),
           Label<M>("QQGroupButton|Text", "UI_MenuMain_QQGroupButton_Text"),
           Label<M>("SkinButton|Text", "UI_MenuMain_SkinButton_Text"),
           Label<M>("RankButton|Text", "UI_MenuMain_RankButton_Text"),
           Label<M>("SocialButton|Text", "UI_MenuMain_SocialButton_Text"),
           Label<M>("ChatButton|Text", "UI_MenuMain_ChatButton_Text"),
           Bind(&M::rankName, "Top|Rank|Name"),
       }},
      {"Text",
       {Bind(&M::cupNumText, "Top|CupNum"), Bind(&M::levelText, "Top|Level"),
        Bind(&M::versionText, "Version"), Bind(&M::playerIdText, "Top|PlayerId")}},
      {"Image", {Bind(&M::rankIcon, "Top|Rank|Icon"), Bind(&M::headIcon, "Top|Head")}},
      {"InputField", {Bind(&M::nameInput, "InputName")}},
      {"Button",
       {Listen("SettingButton", &M::onClickSetting), Listen("RankButton", &M::onClickRanking),
        Listen("SocialButton", &M::onClickSocial), Listen("Top|Head", &M::onClickPlayerInfo),
        Listen("RandomNameButton", &M::onClickRandomName), Listen("ShareButton", &M::onClickShare),
        Listen("askButton", &M::help), Listen("SkinButton", &M::shop),
        Listen("ChatButton", &M::Chat)}},
  });
  // The stars are looked up by a built path instead of through the layout. This runs after Init
  // and uses the screen's object as the root of each path.
  for (size_t i = 0; i < stars.size(); ++i) {
    // The array counts from 0 but the objects from 1, so stars[0] is bound to "star1".
    std::string path = kStarGroup + std::to_string(i + 1);
    stars[i] = UIImage(ui.Helper().GetObject(gameObject, path).Get<gui::Image>(), ui.Gui());
  }
  // This asks on each build of the menu's tree, not on each Reset; the notice itself decides
  // whether there is anything to open.
  screens_.notice.Open();
}

void UIMenuMain::Reset() {
  // The subscription only covers later changes, so the direct call below draws the values already
  // known.
  whileShown.Add(dispatcher_.On<&UIMenuMain::UpdateRankInfo>("Player_Data_Refresh", this));
  UpdateRankInfo();
  gameObject.SetAsFirstSibling();  // every other open screen is drawn above the menu
  AnnounceUnlock();
}

void UIMenuMain::UpdateRankInfo() {
  // Null when the player has no tier row. The tier's name, icon and stars then keep what they
  // showed, while the numbers, version and head icon are still updated.
  const RankCupRow* tier = ranks_.GetPlayerRankInfo();
  if (tier != nullptr) {
    rankName.SetText(tier->m_rankName);
    rankIcon.SetSprite(tier->iconPath, tier->icon);
  }
  cupNumText.SetText(FormatNumber(player_.GetCupNum()));
  levelText.SetText(FormatNumber(player_.GetLv()));
  versionText.SetText("v" + host_.clientConfig.GetVersionName());
  playerIdText.SetText(U64ToText(player_.GetPlayerID()));
  if (tier != nullptr) {
    // With a count of 3, stars 1 to 3 are bright and 4 and 5 dark; with 0 all five are hidden. The
    // shared atlas is used here, not the tier's own.
    RankView::ShowStarRow(stars, tier->smallcup_num, RankView::kStarAtlas);
  }
  UpdateHeadIcon();
}

void UIMenuMain::onClickSetting() {
  ui.Open(UISetting::kScreenId);
}

void UIMenuMain::onClickRanking() {
  ui.Open("Menu/UI_RankingList");
}

void UIMenuMain::onClickSocial() {
  ui.Open("Menu/UI_Social");
}

void UIMenuMain::onClickPlayerInfo() {
  ui.Open("Menu/UI_Account");
}

void UIMenuMain::onClickRandomName() {
  host_.gui.ShowDailogByScript(texts_.GetText("UIMainMenu_NameChange"),
                               texts_.GetText("ConfirmBoxData_Ensure"),
                               texts_.GetText("ConfirmBoxData_Cancel"), [this] {
                                 // The field changes only if a name comes back; otherwise what was
                                 // typed stays. The callback captures this and runs after the
                                 // method has returned, so the menu must still exist when the
                                 // dialog is answered.
                                 if (auto name = names_.GetRandomName()) nameInput.SetText(*name);
                               });
}

void UIMenuMain::onClickShare() {
  ui.Open(UISharePanel::kScreenId);
}

void UIMenuMain::help() {
  // The type is set before the guide opens, so it is already in place while the guide builds and
  // draws itself.
  screens_.guide.setType(UIGuide::seeing);
  ui.Open(UIGuide::kScreenId);
}

void UIMenuMain::shop() {
  ui.Open("Menu/UI_Skin");
}

void UIMenuMain::Chat() {
  screens_.chat.CreateUI();
}

void UIMenuMain::OnHeadResult(const L2CAckHeadResult&) {
  UpdateHeadIcon();  // whatever the result
}

void UIMenuMain::UpdateHeadIcon() {
  uint32_t headId = player_.GetHeadID();
  // Id 0 means there is no head to look up, and the image is nil until Create has bound it. Either
  // way nothing is drawn.
  if (headId == 0 || IsNil(headIcon.GetImageObj())) return;
  auto atlas = data_.GetHeadIconPath(headId);
  auto sprite = data_.GetHeadIcon(headId);
  // Both the atlas and the sprite name must be found; if one is missing, the icon keeps its
  // current picture.
  if (atlas && sprite) headIcon.SetSprite(*atlas, *sprite);
}

void UIMenuMain::AnnounceUnlock() {
  // This refers to the player's own list, not a copy, so it changes when the unlock display
  // empties that list.
  const auto& waiting = player_.GetUnLockItem();
  if (waiting.empty()) return;
  // The id is copied out first, because the front entry must not be read once the call below has
  // emptied the list.
  auto itemId = static_cast<uint32_t>(waiting.front()->uiItemId);
  screens_.unlockDisplay.ShowUnLockItem(itemId);  // empties the list
}

}  // namespace orbit
