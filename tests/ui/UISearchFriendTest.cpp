/*
 * Covers the search tab of the social screen: typing an id, parsing it, asking the server and
 * showing or rejecting the answer. SetUp brings the tab to the front and clears what that
 * recorded; Search and Answer then play the user and the server. Only an answer for the id asked
 * last becomes the found player, and the follow button acts on that player.
 */
#include <gtest/gtest.h>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"
#include "orbit/ui/social/UISearchFriend.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::Person;
using testing::RelationFixture;

constexpr const char* kSocial = "Menu/UI_Social";

struct UISearchFriendTest : RelationFixture {
  // The own id must be known before the tab is shown, since it becomes the code on the page and is
  // the id that may not be searched.
  void SetUp() override {
    SendAvatar({});
    SendSelf(0, 0, 0);
    rt.ui.Open(kSocial);
    Click(kSocial, "Toggles|SearchToggle");
    // Opening the screen sends requests of its own; dropping them lets the tests compare the
    // complete list of sent messages and notices.
    Forget();
  }
  // Types before pressing, as the page reads the input field when the button is pressed. Nothing
  // is returned; the effect is seen through Asked or Notices.
  void Search(std::string_view id) {
    t.host.input.Type(kSocial, "Search|SearchInput", id);
    Click(kSocial, "Search|SearchButton");
  }
  // The id is filled in for failures too, because a failed answer also has to be matched to its
  // search.
  void Answer(uint64_t id, uint16_t result, std::string name = "Found", uint32_t head = 0) {
    R2CAckSeekByIDResult msg;
    msg.uiResult = result;
    msg.basepersion = Person(id, std::move(name), 1, head).ubase;
    Relation(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, msg);
  }
  // Lists the ids of all seek requests since the last Forget, in the order sent.
  std::vector<uint64_t> Asked() const {
    std::vector<uint64_t> out;
    for (const auto& m : Sent<C2RRequestSeekByID>(MsgEnum::CLIENT_REQUEST_RELATION_SEEKBYID)) {
      out.push_back(m.uiPlayerId);
    }
    return out;
  }
};

TEST_F(UISearchFriendTest, ShowingClearsTheSearchAndShowsTheOwnIdAsACode) {
  t.host.journal.Clear();
  // Leaving the tab and coming back triggers a new showing, which must set the code again after
  // the journal was cleared.
  Click(kSocial, "Toggles|FollowToggle");
  Click(kSocial, "Toggles|SearchToggle");
  EXPECT_TRUE(Journaled("UGuiManager.SetContent(QRCode, 10001)"));
  EXPECT_EQ(Find(kSocial, "Search|QRCode").Get<gui::BarcodeCam>().Content(), "10001");
  EXPECT_FALSE(Visible(kSocial, "Search|Result"));
  Click(kSocial, "Search|ScanButton");
  EXPECT_TRUE(Journaled("UGuiManager.ShowQRScanner()"));
  EXPECT_EQ(t.host.gui.ScannerOpenings(), 1);
}

TEST_F(UISearchFriendTest, TheTypedIdIsParsedStrictly) {
  struct Case {
    std::string typed;
    std::optional<uint64_t> id;
  };
  // 18446744073709551615 is the largest 64-bit value and passes; one more overflows and is refused
  // rather than wrapped to 0. Blanks around the number are trimmed, but blanks inside it, letters
  // and either sign make it invalid.
  for (const Case& c : {Case{"18446744073709551615", 18446744073709551615ull},
                        Case{"18446744073709551616", std::nullopt}, Case{"-1", std::nullopt},
                        Case{"12a", std::nullopt}, Case{"", std::nullopt}, Case{" 42 ", 42},
                        Case{"+7", std::nullopt}, Case{"4 2", std::nullopt}}) {
    EXPECT_EQ(UISearchFriend::ParseTypedId(c.typed), c.id) << c.typed;
  }
  // Through the page: a bad id says so and sends nothing; an empty one asks for an id.
  for (std::string_view bad : {"18446744073709551616", "-1", "12a"}) Search(bad);
  // Blanks alone trim to nothing, which gets the request to enter an id and not the bad-id notice.
  Search("   ");
  Search(" 42 ");
  Search("18446744073709551615");
  EXPECT_EQ(Notices(), (std::vector<std::string>{
                           White(Text("UISearchFriend_BadId")), White(Text("UISearchFriend_BadId")),
                           White(Text("UISearchFriend_BadId")), White("请输入玩家ID")}));
  // Only the two valid inputs reach the server, and the largest id arrives without losing digits.
  EXPECT_EQ(Asked(), (std::vector<uint64_t>{42, 18446744073709551615ull}));
}

TEST_F(UISearchFriendTest, TheOwnIdIsNotSearched) {
  // 10001 is the local player's id, so the search ends in a notice before anything is sent.
  Search("10001");
  EXPECT_EQ(Notices(), std::vector<std::string>{White("不能查询自己")});
  EXPECT_TRUE(Asked().empty());
}

TEST_F(UISearchFriendTest, AFoundPlayerCanBeFollowedAndAnUnknownOneIsReported) {
  // Nothing is cleared after this press, so the later check for exactly one follow request also
  // proves that this one sent none.
  Click(kSocial, "Search|Result|FollowButton");  // hidden: nothing found yet
  Search("77");
  Answer(77, 0, "Vega", 30060020);
  NextFrame();
  EXPECT_TRUE(Visible(kSocial, "Search|Result"));
  EXPECT_EQ(TextAt(kSocial, "Search|Result|Name"), "Vega");
  EXPECT_EQ(SpriteAt(kSocial, "Search|Result|Head"), "head02");
  Click(kSocial, "Search|Result|FollowButton");
  auto follow = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].uiPlayerId, 77u);
  EXPECT_EQ(follow[0].uiHandleType, HandleRelationType_Concerned);

  // The second player has no head, so the face of the first must give way to the default.
  Search("78");
  Answer(78, 0, "Lyra", 0);
  NextFrame();
  EXPECT_EQ(SpriteAt(kSocial, "Search|Result|Head"), "head_default");

  Search("99");
  Answer(99, RelationResult_NoExist);
  EXPECT_EQ(Notices().back(), White("查询失败 查询的玩家不存在"));
  // The failed search also discards Lyra, found just before, so no stale player is left to be
  // followed.
  EXPECT_FALSE(rt.gUISearchFriend.Found().has_value());
  Click(kSocial, "Search|Result|CloseButton");
  EXPECT_FALSE(Visible(kSocial, "Search|Result"));
}

// Two quick searches: the answer for the first is not the second's, so B is shown and
// followed, never A.
TEST_F(UISearchFriendTest, SeekAnswersAreMatchedToTheIdAsked) {
  Search("77");
  Search("88");
  // The answers arrive in reverse order: 88 matches the last search and is taken, then 77 comes
  // late and must not overwrite it.
  Answer(88, 0, "B");
  Answer(77, 0, "A");
  EXPECT_EQ(TextAt(kSocial, "Search|Result|Name"), "B");
  Forget();
  Click(kSocial, "Search|Result|FollowButton");
  auto follow = Sent<C2RRequestHandleRelation>(MsgEnum::CLIENT_REQUEST_RELATION_HANDLE_RELATION);
  ASSERT_EQ(follow.size(), 1u);
  EXPECT_EQ(follow[0].uiPlayerId, 88u);
}

TEST_F(UISearchFriendTest, OtherWaysOfFindingFriendsAreNotOpenYet) {
  for (std::string_view button :
       {"Search|AddressButton", "Search|RadarButton", "Search|ShakeButton"}) {
    Click(kSocial, button);
  }
  // Each of the three buttons gives the same notice, and none of them sends a message.
  EXPECT_EQ(Notices(), std::vector<std::string>(3, White("功能暂未开放！")));
  EXPECT_TRUE(t.host.transport.Sent().empty());
}

}  // namespace
}  // namespace orbit
