// The top-up, share and community-group screens, driven as the host and the user do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"

namespace orbit {
namespace {

// Drives the top-up, share and community-group screens through clicks and server messages, and
// checks their widgets, the journal of host calls and the requests sent. The fixture first logs in
// a player with id 42 and 120 diamonds, values that come back in the share link and the top-up
// balance. Tests that change the host's configuration do so before opening the screen that shows
// it. Journal checks start from a mark, which keeps the lines of the opening out of the
// comparison.
constexpr const char* kTopup = "Menu/UI_Recharge";
constexpr const char* kShare = "Menu/UI_Share";
constexpr const char* kGroups = "Menu/UI_QQGroup";
// Ends with the path separator, so a pack's name can be appended directly.
constexpr const char* kPacks = "List|Viewport|Content|";

struct LobbyScreens : testing::ScreenFixture {
  LobbyScreens() {
    stAvatarInfo me;
    me.uiPlayerId = 42;
    me.uiDiamond = 120;
    SendAvatar(me);
  }
  void SetDiamonds(uint32_t diamonds) { UpdateAvatar(common::UpdateAvatarType_Diamond, diamonds); }
};

TEST_F(LobbyScreens, TopUpShowsTheDiamondsAtOnceAndFollowsThemWhileOpen) {
  t.runtime.ui.Open(kTopup);
  EXPECT_EQ(TextOf(kTopup, "Diamond|Value"), "120");
  SetDiamonds(620);
  EXPECT_EQ(TextOf(kTopup, "Diamond|Value"), "620");

  t.runtime.ui.Close(kTopup);
  SetDiamonds(700);
  // The hidden widget can still be read and keeps 620 although the player now has 700; the next
  // opening has to fetch the balance anew.
  EXPECT_EQ(TextOf(kTopup, "Diamond|Value"), "620");  // closed: not followed
  t.runtime.ui.Open(kTopup);
  EXPECT_EQ(TextOf(kTopup, "Diamond|Value"), "700");
}

TEST_F(LobbyScreens, TopUpShowsTheSixPacksInOrderAndThePressedPackIsPaidForByItsProductId) {
  t.runtime.ui.Open(kTopup);
  t.host.input.Tick();  // the icons load
  EXPECT_EQ(TextOf(kTopup, std::string(kPacks) + "Pack1|Price"), "6 RMB");
  EXPECT_EQ(TextOf(kTopup, std::string(kPacks) + "Pack6|Amount"),
            "14000 <color=#000000><size=20>金币</size></color>");
  EXPECT_EQ(SpriteOf(kTopup, std::string(kPacks) + "Pack2|Icon"), "recharge-02");

  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kTopup, std::string(kPacks) + "Pack2"));
  EXPECT_EQ(JournalSinceMark(), std::vector<std::string>{"TesselMobileManager.Pay(500gold)"});
  EXPECT_TRUE(Logged("onItemBtnClick"));
  // Nothing follows on the script side; a second press pays again.
  ASSERT_TRUE(t.host.input.Click(kTopup, std::string(kPacks) + "Pack2"));
  // The mark hasn't moved since before the first press, so both payments are counted.
  EXPECT_EQ(JournalSinceMark("TesselMobileManager").size(), 2u);
}

TEST_F(LobbyScreens, ShareShowsTheLinkOfThePlayerItsCodeAndTheCountsTimesTen) {
  t.runtime.ui.Open(kShare);
  const std::string link = "https://orbit.example.com/share/index.php?id=42";
  EXPECT_EQ(TextOf(kShare, "Content|MyLink|Link"), link);
  EXPECT_EQ(Find(kShare, "Content|TwoDimCode|Code").Get<gui::BarcodeCam>().Content(), link);
  auto queries = SentOf<C2LRequestQueryShare>(MsgEnum::CLIENT_REQUEST_LOGIN_QUERY_SHARE);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].id, 1u);

  L2CAckQueryShareResult answer;
  answer.uiDayShare = 3;
  answer.uiWeekShare = 7;
  // The counts are shown times ten: 3 for the day gives "30". The field named TotalGet shows the
  // week's count, 7 giving "70".
  t.Deliver(MsgEnum::LOGIN_ACK_CLIENT_QUERY_SHARE_RESULT, answer);
  EXPECT_EQ(TextOf(kShare, "Content|TodayGet|Value"), "30");
  EXPECT_EQ(TextOf(kShare, "Content|TotalGet|Value"), "70");

  // Asked again at the next showing; unanswered, the counts stay.
  t.runtime.ui.Close(kShare);
  t.runtime.ui.Open(kShare);
  // The sent messages add up over both showings: one query from each makes two.
  EXPECT_EQ(SentOf<C2LRequestQueryShare>(MsgEnum::CLIENT_REQUEST_LOGIN_QUERY_SHARE).size(), 2u);
  EXPECT_EQ(TextOf(kShare, "Content|TodayGet|Value"), "30");
}

TEST_F(LobbyScreens, ShareTellsItsShowingAndHidingSharesAndLeadsToTopUp) {
  std::vector<bool> seen;
  auto record = [&seen](const bool& shown) { seen.push_back(shown); };
  // The delegate is built from the address of record, so record must outlive it. Being declared
  // later, the subscription is destroyed first.
  Subscription listening =
      t.runtime.dispatcher.On("UISharePanel_OpenOrClose", Delegate::Of(&record));
  // Set before opening, since the link is checked straight after. The screen appends the path and
  // the player's id to this endpoint.
  t.host.clientConfig.shareEndpoint = "https://share.test";
  t.runtime.ui.Open(kShare);
  EXPECT_EQ(TextOf(kShare, "Content|MyLink|Link"), "https://share.test/share/index.php?id=42");
  MarkJournal();
  ASSERT_TRUE(t.host.input.Click(kShare, "Content|ShareButton"));
  ASSERT_TRUE(t.host.input.Click(kShare, "Content|TopupButton"));
  EXPECT_EQ(JournalSinceMark("ShareUtil"), std::vector<std::string>{"ShareUtil.ShareToApp()"});
  EXPECT_EQ(JournalSinceMark("UGuiManager.Open"),
            std::vector<std::string>{"UGuiManager.Open(Menu/UI_Recharge)"});
  EXPECT_TRUE(t.host.gui.IsShown(kTopup));
  t.runtime.ui.Close(kShare);
  // A single true and a single false: opening top-up from here must not announce another showing
  // or hiding.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(LobbyScreens, CommunityGroupsShowTheConfiguredGroupsAndCopyTheirNumbers) {
  t.runtime.ui.Open(kGroups);
  EXPECT_EQ(TextOf(kGroups, "List|Viewport|Content|Group1|Title"), "1群: ");
  EXPECT_EQ(TextOf(kGroups, "List|Viewport|Content|Group1|Number"), "100000001");
  // The default configuration has one group, so the second slot stays hidden.
  EXPECT_FALSE(Shown(kGroups, "List|Viewport|Content|Group2"));
  t.runtime.ui.Close(kGroups);

  // Replaced while the screen is closed; the reopening picks up both groups, which makes the
  // second slot pressable.
  t.host.clientConfig.communityGroups = {{"1群: ", "111"}, {"2群: ", "222"}};
  t.runtime.ui.Open(kGroups);
  ASSERT_TRUE(t.host.input.Click(kGroups, "List|Viewport|Content|Group2"));
  // The number alone is copied, without the title in front of it.
  EXPECT_EQ(t.host.mobile.clipboard, "222");
  EXPECT_TRUE(t.host.journal.Contains("TesselMobileManager.PasteText(222)"));
}

}  // namespace
}  // namespace orbit
