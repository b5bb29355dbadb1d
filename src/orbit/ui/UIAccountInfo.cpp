/*
 * Sets up the account screen: the constructor connects named host events to methods and registers
 * the screen, and Create binds the fixed labels before building the three tabs.
 */
#include "orbit/ui/UIAccountInfo.hpp"

namespace orbit {

UIAccountInfo::UIAccountInfo(UIManager& manager) : TabPanel(manager, kScreenId) {
  HostHandler("closeUI", &UIAccountInfo::closeUI);
  HostHandler("openSetting", &UIAccountInfo::openSetting);
  HostHandler("openHelp", &UIAccountInfo::openHelp);
  ui.Register(*this);
}

void UIAccountInfo::Create() {
  // Each entry gives a member, the path of its widget and a text key. Path steps are separated by
  // a bar: "Attr|Skin|Type" is Type below Skin below Attr.
  Init(Layout<UIAccountInfo>{
      {"Text_Language",
       {Bind(&UIAccountInfo::title, "Title", "UI_Account_Information_Text"),
        Bind(&UIAccountInfo::blindButton, "Information|BlindButton|Text",
             "UI_Account_BlindButton_Text"),
        Bind(&UIAccountInfo::rankLabel, "Information|RankLabel", "UI_Account_rank2_rankname"),
        Bind(&UIAccountInfo::cupLabel, "Information|CupLabel", "UI_Account_cup_cupname"),
        Bind(&UIAccountInfo::lvLabel, "Information|LvLabel", "UI_Account_lv_name"),
        Bind(&UIAccountInfo::expLabel, "Information|ExpLabel", "UI_Account_exp_name"),
        Bind(&UIAccountInfo::todayExpLabel, "Information|TodayExpLabel",
             "UI_Account_todayExp_name"),
        Bind(&UIAccountInfo::skinType, "Attr|Skin|Type", "UI_Account_SkinStar_Type"),
        Bind(&UIAccountInfo::armyType, "Attr|Army|Type", "UI_Account_SkinArmy_Type")}},
  });
  // The base class must be named here, because this class's own Create hides the template of the
  // same name.
  TabPanel::Create<PlayerInfoTab, PlayerAttrTab, MessageTab>();
}

}  // namespace orbit
