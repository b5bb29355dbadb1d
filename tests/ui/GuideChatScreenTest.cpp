// The guide (first run once per player id, review always) and the chat frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.hpp"

namespace orbit {
namespace {

constexpr const char* kGuide = "Menu/UI_Guide";
constexpr const char* kChat = "Menu/UI_Chat";

struct GuideScreen : testing::ScreenFixture {
  void Player(uint64_t id, uint16_t level) {
    stAvatarInfo me;
    me.uiPlayerId = id;
    me.uiPlayerLevel = level;
    SendAvatar(me);
  }
  // Opens the guide as the host does; "page 1", "page 2" or "hidden".
  std::string OpenGuide() {
    t.runtime.ui.Open(kGuide);
    t.host.input.Tick();  // the dots load
    return Page();
  }
  std::string Page() const {
    if (!t.host.gui.IsShown(kGuide)) return "hidden";
    std::string page = Shown(kGuide, "guide1") ? "page 1" : "page 2";
    EXPECT_NE(Shown(kGuide, "guide1"), Shown(kGuide, "guide2"));
    return page;
  }
  bool Marked(std::string_view key) const { return t.runtime.localData.GetString(key).has_value(); }
};

TEST_F(GuideScreen, TheFirstRunGuideShowsOncePerPlayerIdAtLevelOneOrBelow) {
  Player(42, 1);
  EXPECT_EQ(OpenGuide(), "page 1");
  EXPECT_EQ(SpriteOf(kGuide, "Dots|Active1"), "guide-guide_point_green");
  EXPECT_EQ(SpriteOf(kGuide, "Dots|Active2"), "guide-guide_point_white");
  EXPECT_TRUE(Marked("42_guide_0"));
  EXPECT_EQ(t.runtime.localData.GetString("42_guide_0"), "");
  ASSERT_TRUE(t.host.input.Click(kGuide, "returnButton"));
  EXPECT_EQ(Page(), "hidden");
  EXPECT_EQ(OpenGuide(), "hidden");  // the marker is there now

  Player(43, 0);  // another player on the same device has a marker of their own
  EXPECT_EQ(OpenGuide(), "page 1");
  EXPECT_TRUE(Marked("43_guide_0"));
  ASSERT_TRUE(t.host.input.Click(kGuide, "returnButton"));

  Player(44, 2);  // past level 1: never, marker or not
  EXPECT_EQ(OpenGuide(), "hidden");
  EXPECT_FALSE(Marked("44_guide_0"));
}

TEST_F(GuideScreen, TheReviewModeAlwaysShowsPageOneAndStaysForTheRun) {
  Player(42, 5);
  t.runtime.localData.SetString("42_guide_0", "");
  t.runtime.gUIGuide.setType(UIGuide::seeing);
  for (int showing = 0; showing < 2; ++showing) {
    EXPECT_EQ(OpenGuide(), "page 1") << showing;
    ASSERT_TRUE(t.host.input.Click(kGuide, "guide1|NextButton"));
    t.host.input.Tick();
    EXPECT_EQ(Page(), "page 2");
    EXPECT_EQ(SpriteOf(kGuide, "Dots|Active2"), "guide-guide_point_green");
    ASSERT_TRUE(t.host.input.Click(kGuide, "guide2|DoneButton"));  // Switch: back to page 1
    EXPECT_EQ(Page(), "page 1");
    ASSERT_TRUE(t.host.input.Click(kGuide, "returnButton"));
    EXPECT_EQ(Page(), "hidden");
  }
}

TEST_F(GuideScreen, SwitchInTheFirstRunModeHidesTheGuide) {
  Player(42, 1);
  EXPECT_EQ(OpenGuide(), "page 1");
  ASSERT_TRUE(t.host.input.Click(kGuide, "Dots|Active2"));
  EXPECT_EQ(Page(), "page 2");
  ASSERT_TRUE(t.host.input.Click(kGuide, "guide2|DoneButton"));
  EXPECT_EQ(Page(), "hidden");
}

TEST_F(GuideScreen, TheChatFrameOpensWithEmptyListsAndItsCloseButtonClosesIt) {
  t.runtime.gUIChatPanel.CreateUI();
  ASSERT_TRUE(t.host.gui.IsShown(kChat));
  EXPECT_FALSE(Shown(kChat, "Contact|ContactList|grid|Item"));
  EXPECT_FALSE(Shown(kChat, "Content|ChatContent|grid|chatItem"));
  EXPECT_EQ(TextOf(kChat, "Content|TitleBg|Name"), "Chat");
  EXPECT_EQ(t.runtime.ui.PoolSize(UIChatContactPanel::kPoolKey), 0u);
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kChat, "Contact|GroupChatBtn"));
  EXPECT_TRUE(JournalSinceMark().empty());
  EXPECT_TRUE(t.host.gui.IsShown(kChat));
  ASSERT_TRUE(t.host.input.Click(kChat, "TitleBg|CloseBtn"));
  EXPECT_FALSE(t.host.gui.IsShown(kChat));

  // A second tree registers the same pool keys: the first registration stays (renewed, since
  // its template went with the old tree), and the lists are empty again.
  t.host.gui.RemoveUI(kChat);
  t.host.log.Clear();
  t.runtime.gUIChatPanel.CreateUI();
  EXPECT_TRUE(t.host.gui.IsShown(kChat));
  EXPECT_FALSE(Shown(kChat, "Contact|ContactList|grid|Item"));
  EXPECT_TRUE(t.host.log.Lines().empty()) << ::testing::PrintToString(t.host.log.Lines());
}

}  // namespace
}  // namespace orbit
