// The unlock display and the lock icon.
#include <gtest/gtest.h>

#include "SkinScreensFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

constexpr std::string_view kDisplay = "Menu/UI_OccupyDisplay";

struct UnlockDisplay : testing::SkinScreens {};

TEST_F(UnlockDisplay, APreviewAndAnAnnouncement) {
  SendAvatar({.level = 1});
  // Created from an id alone, the card is a preview: it has the generic title, no New mark, and a
  // tip with the item's name filled in.
  rt.gUISkinOccupyDisplay.CreateUI(30010050);
  EXPECT_EQ(TextAt(kDisplay, "Card|TitleBg|Title"), Text("UI_OccupyDisplay_TitleBg_Title"));
  EXPECT_FALSE(VisibleAt(kDisplay, "Card|New"));
  EXPECT_EQ(TextAt(kDisplay, "Card|Tips"), FormatText(Text("UISkinOccupyDisplay_SkinStarTips"),
                                                      {Text("cfg_equip_Name_30010050")}));
  // The icon's sprite is set asynchronously, so it is read only after a frame has passed.
  Frame();
  EXPECT_EQ(SpriteOf(At(kDisplay, "Card|Icon")), "Star05");
  // The click carries the card's id over to the skin screen. At level 1, below the level 2 that
  // unlocks this id, the state is Unlock and the change button stays hidden.
  ASSERT_TRUE(Click(kDisplay, "Card"));
  EXPECT_EQ(rt.gUISkinInfo.EquipmentId(), 30010050u);
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "Unlock");
  EXPECT_TRUE(VisibleAt("Menu/UI_SkinAttr", "ChangeBtn") == false);

  // Rising to level 15 unlocks goods; the announcement empties the list, however long.
  UpdateAvatar(common::UpdateAvatarType_Level, 15);
  // More than one entry must be waiting; with a single one, an empty list afterwards would not
  // show that the whole list is dropped and not just the announced item.
  ASSERT_GT(rt.playerManager.GetUnLockItem().size(), 1u);
  rt.gUISkinOccupyDisplay.ShowUnLockItem(30000060);  // a missile skin
  EXPECT_TRUE(rt.playerManager.GetUnLockItem().empty());
  EXPECT_EQ(TextAt(kDisplay, "Card|TitleBg|Title"), Text("cfg_equip_Name_30000060"));
  EXPECT_TRUE(VisibleAt(kDisplay, "Card|New"));
  EXPECT_EQ(TextAt(kDisplay, "Card|Tips"), FormatText(Text("UISkinOccupyDisplay_SkinArmyTips"),
                                                      {Text("cfg_equip_Name_30000060")}));
  ASSERT_TRUE(Click(kDisplay, "Card"));
  EXPECT_EQ(rt.gUISkinInfo.StateName(), "Have");
}

TEST_F(UnlockDisplay, TheCardComesToTheFrontAndRemovesItself) {
  rt.ui.Open("Menu/UI_Skin");
  rt.gUISkinOccupyDisplay.CreateUI(30010050);
  rt.ui.Open("Menu/UI_Skin");  // another screen brought forward
  rt.ui.Close(kDisplay);
  // Created again after being closed, the display must come last among the shown screens, after
  // UI_Skin, which was opened in between.
  rt.gUISkinOccupyDisplay.CreateUI(30010120);
  EXPECT_EQ(t.host.gui.ShownScreens().back(), kDisplay);
  ASSERT_TRUE(Click(kDisplay, "CloseBtn"));
  // The button removes the screen and does not merely hide it, so its root handle is nil as well.
  EXPECT_TRUE(Journal("UGuiManager.RemoveUI(Menu/UI_OccupyDisplay)"));
  EXPECT_TRUE(t.host.gui.ScreenRoot(kDisplay).IsNil());
}

TEST_F(UnlockDisplay, TheLockIconShowsTheSkinALevelUnlocks) {
  t.host.gui.Prefabs().Add("Test/UI_LockHost",
                           "UI_LockHost\n  LockPanel Button call=ClickEvent\n    Icon Image\n");
  rt.ui.RegisterPanel("Test/UI_LockHost", "LockPanel", rt.gUISkinLock);
  rt.ui.Open("Test/UI_LockHost");
  rt.gUISkinLock.CreateUI(2);  // level 2 unlocks planet 30010050
  EXPECT_EQ(rt.gUISkinLock.ShownId(), 30010050u);
  EXPECT_TRUE(VisibleAt("Test/UI_LockHost", "LockPanel"));
  // So far only the request is journalled; the icon has the sprite once the next frame has run.
  EXPECT_TRUE(
      Journal("UGuiManager.SetSpriteAsync(Icon, Assets/ABRes/UI/Common/Texture/skinicon, "
              "Star05)"));
  Frame();
  EXPECT_EQ(SpriteOf(At("Test/UI_LockHost", "LockPanel|Icon")), "Star05");
  ASSERT_TRUE(Click("Test/UI_LockHost", "LockPanel"));
  EXPECT_TRUE(t.host.gui.IsShown(kDisplay));
  EXPECT_EQ(rt.gUISkinOccupyDisplay.Mode(), 0);
  EXPECT_EQ(rt.gUISkinOccupyDisplay.ItemId(), 30010050u);

  // A level that unlocks nothing resets the id to 0 and hides the panel that level 2 had made
  // visible.
  rt.gUISkinLock.CreateUI(3);  // no target ends at level 3
  EXPECT_EQ(rt.gUISkinLock.ShownId(), 0u);
  EXPECT_FALSE(VisibleAt("Test/UI_LockHost", "LockPanel"));
}

}  // namespace
}  // namespace orbit
