// The tips bubble, the expression picker and the head picker.
#include <gtest/gtest.h>

#include "SkinScreensFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/ui/UIPlayerHeadItem.hpp"

namespace orbit {
namespace {

// Exercises a tips bubble and two list pickers on the headless host, checking what they draw and
// what a press does. Each test opens its screen, reads sprites, texts and positions below it, then
// presses a row or the mask and looks at the journal, the sent messages or whether the screen is
// still shown. Rows supplies the list entries, so row indices in the tests count from 0 among the
// shown rows.
constexpr std::string_view kTips = "Common/UI_TipsDesc";
constexpr std::string_view kExpression = "Menu/UI_Expression";
constexpr std::string_view kHeads = "Menu/UI_PlayerHead";

struct Pickers : testing::SkinScreens {
  // The shown rows below a list's content.
  std::vector<gui::GameObject> Rows(std::string_view screen) {
    std::vector<gui::GameObject> rows;
    gui::GameObject content = At(screen, "List|Viewport|Content");
    for (size_t i = 0; i < content.ChildCount(); ++i) {
      // Inactive children are skipped, so an index into the result can differ from the child
      // index.
      if (content.Child(i).ActiveSelf()) rows.push_back(content.Child(i));
    }
    return rows;
  }
};

TEST_F(Pickers, TipsShowTheirTextWhereTheCallerSays) {
  rt.gUITipsDesc.ShowTips("first", gui::Vec3{10, 20, 0});
  EXPECT_EQ(TextAt(kTips, "Content|Text"), "first");
  EXPECT_EQ(At(kTips, "Content").LocalPosition(), (gui::Vec3{10, 20, 0}));
  // ShowTips is checked through LocalPosition and ShowTips_Pos through Position, so the two
  // readings are not interchangeable.
  rt.gUITipsDesc.ShowTips_Pos("second", gui::Vec3{100, 5, 0});
  rt.gUITipsDesc.ShowTips_Pos("third", gui::Vec3{-40, 7, 0});  // opened again while shown
  EXPECT_EQ(TextAt(kTips, "Content|Text"), "third");
  EXPECT_EQ(At(kTips, "Content").Position(), (gui::Vec3{-40, 7, 0}));
  ASSERT_TRUE(Click(kTips, "Mask"));
  EXPECT_FALSE(t.host.gui.IsShown(kTips));
}

TEST_F(Pickers, AnExpressionRowSendsItsPositionAndClosesThePicker) {
  rt.gUIExpressionList.SetUIActive();
  std::vector<gui::GameObject> rows = Rows(kExpression);
  ASSERT_EQ(rows.size(), 4u);
  Frame();
  EXPECT_EQ(SpriteOf(Below(rows[2], "Icon")), "expression-07");
  // Index 2 is the third row. Its text key and the number it sends both use 3, the position
  // counted from 1, while its sprite has a number of its own, 07.
  EXPECT_EQ(TextOf(Below(rows[2], "Tips")), Text("cfg_expression_Tips_3"));
  ASSERT_TRUE(Press(rows[2]));
  EXPECT_TRUE(Journal("ExpressionMgr.SendExpression(3)"));
  EXPECT_FALSE(t.host.gui.IsShown(kExpression));
}

TEST_F(Pickers, SetUIActiveTogglesAnOpenPicker) {
  rt.gUIExpressionList.SetUIActive();
  EXPECT_TRUE(t.host.gui.IsShown(kExpression));
  // The same call closes the picker when it is shown and opens it again after that.
  rt.gUIExpressionList.SetUIActive();
  EXPECT_FALSE(t.host.gui.IsShown(kExpression));
  rt.gUIExpressionList.SetUIActive();
  EXPECT_TRUE(t.host.gui.IsShown(kExpression));
}

TEST_F(Pickers, TheHeadPickerMarksTheHeadInUseAndAsksForAnother) {
  SendAvatar({.head = 30060020});
  rt.ui.Open(kHeads);
  EXPECT_EQ(TextAt(kHeads, "Title"), Text("UI_PlayerHead_headicon_title"));
  std::vector<gui::GameObject> rows = Rows(kHeads);
  ASSERT_EQ(rows.size(), 5u);
  Frame();
  EXPECT_EQ(SpriteOf(Below(rows[0], "Icon")), "head01");
  // The ring must be on index 1, the row of head 30060020, and hidden on every other row.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Visible(Below(rows[i], "Select")), i == 1);

  ASSERT_TRUE(Press(rows[1]));  // the head in use: nothing
  EXPECT_EQ(SentCount(), 0u);
  ASSERT_TRUE(Press(rows[2]));
  auto sent = Sent<C2LReqeustHandleHead>(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].uiHeadID, 30060030u);

  // The avatar update changes the head, the answer moves the ring.
  UpdateAvatar(common::UpdateAvatarType_HeadId, 30060030);
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT, L2CAckHeadResult{common::HeadResult_Success});
  EXPECT_TRUE(Journal(Notice("PlayerHeadChangeMgr_ChangeSucceed")));
  // The row handles taken before the change are read again, so the test needs the list to redraw
  // its rows in place.
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Visible(Below(rows[i], "Select")), i == 2);
}

TEST_F(Pickers, AHeadRowWithoutAnIconAsksForNothing) {
  SendAvatar({.head = 30060020});
  rt.ui.Open(kHeads);
  // No table row lacks its icon; a list of one such row shows what the picker does with it.
  std::vector<HeadIconRow> rows{{1, 99999999, 1}};
  // This replaces the rows drawn at opening, so index 0 below is the made-up row.
  rt.gUIPlayerHeadList.list.update(rows);
  ASSERT_TRUE(Press(Rows(kHeads)[0]));
  EXPECT_EQ(SentCount(), 0u);
}

}  // namespace
}  // namespace orbit
