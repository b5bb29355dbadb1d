// Every text key the skin screens and pickers look up has a text in each language, with the
// same placeholders in each.
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.hpp"

namespace orbit {
namespace {

// Checks a fixed list of text keys against the runtime's text table in three languages. For each
// key the test switches the host's language, looks the text up and compares it with the key
// itself, since a lookup that hands the key back counts as a missing text. The first language sets
// the number of %s and %d markers, and the later ones must match it. Only the number is compared,
// so swapped kinds or another order of markers still pass. A marker with a width, such as %5d,
// isn't counted.
int Placeholders(std::string_view text) {
  int n = 0;
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
  // text.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && (text[i + 1] == 's' || text[i + 1] == 'd')) ++n;
    // Steps over an escaped percent sign so that its second half can't start a marker: in "%%d"
    // the scan goes from index 0 to index 2 and counts nothing.
    if (text[i] == '%' && text[i + 1] == '%') ++i;
  }
  return n;
}

TEST(SkinScreenTexts, EveryKeyHasItsTextInEveryLanguage) {
  static constexpr std::string_view kKeys[] = {"UIShop_StateTextUnlock",
                                               "UIShop_StateTextNone",
                                               "UIShop_StateTextHave",
                                               "UIShop_StateTextUsed",
                                               "UIShop_unlockText_10",
                                               "UIShop_unlockText_11",
                                               "UIShop_buyLV",
                                               "UI_Skin_tab1_tab_title",
                                               "UI_Skin_tab2_tab_title",
                                               "UI_Skin_buyitem_skintips",
                                               "UI_Skin_buyButton_Text",
                                               "UI_Skin_buy_deadline",
                                               "UIShopBuy_NoDiamondTips",
                                               "UIShopBuy_GetDiamond",
                                               "ConfirmBoxData_Cancel",
                                               "UI_SkinAttr_BaseItem_shuxing",
                                               "UI_SkinAttr_AddItem_shuxing",
                                               "UI_SkinAttr_SkillItem_shuxing",
                                               "UI_SkinAttr_ContactItem_shuxing",
                                               "UI_SkinAttr_BuyBtn_Text",
                                               "UI_SkinAttr_StrengthBtn_Text",
                                               "UI_SkinAttr_EquipBtn_Text",
                                               "UI_SkinAttr_ChangeBtn_Text",
                                               "UI_SkinAttr_Reset_Text",
                                               "UI_SkinReset_Title_name",
                                               "UI_SkinReset_FreeResetBtn_Text",
                                               "UI_SkinReset_PayResetBtn_Text",
                                               "SkinInfo_SkinLv",
                                               "SkinInfo_GrowthAttr",
                                               "SkinInfo_NoMoreSkin",
                                               "SkinInfo_EquipStrengthen_GoldLess",
                                               "SkinInfo_EquipStrengthen_LevelLimit",
                                               "SkinInfo_EquipStrengthen_ResetTips",
                                               "SkinInfo_EquipStrengthen_ResetReturnTips",
                                               "UI_OccupyDisplay_TitleBg_Title",
                                               "UISkinOccupyDisplay_SkinArmyTips",
                                               "UISkinOccupyDisplay_SkinStarTips",
                                               "UI_PlayerHead_headicon_title",
                                               "UI_PlayerHead_type_title",
                                               "PlayerHeadChangeMgr_ChangeSucceed"};
  testing::TestRuntime t;
  for (std::string_view key : kKeys) {
    // -1 means that no language has been counted yet for this key; 0 can't serve, as it is a valid
    // count.
    int placeholders = -1;
    // The first language is the yardstick for the other two, so a marker missing there is reported
    // as a mismatch under the later ones.
    for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
      // Must come before the lookup, because one runtime serves the whole loop and still has the
      // language of the previous pass.
      t.host.language.SetLanguage(language);
      std::string_view text = t.runtime.texts.GetText(key);
      EXPECT_NE(text, key) << key << " in " << language;
      if (placeholders < 0) placeholders = Placeholders(text);
      EXPECT_EQ(Placeholders(text), placeholders) << key << " in " << language;
    }
  }
}

}  // namespace
}  // namespace orbit
