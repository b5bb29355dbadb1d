// The fixed texts of the social screens and the relation manager in an English game: each is
// looked up by key in the current language, so an English player reads none of them in Chinese.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RelationFixture.hpp"
#include "orbit/common/RelationEnums.hpp"

namespace orbit {
namespace {

using namespace common;
using testing::Person;
using testing::RelationFixture;

// Runs a table of small scenarios against the social screens in English and compares the texts
// they show with the expected ones. Each row of the table holds a function that drives the fixture
// through clicks and server answers, then returns the notices or widget texts it caused. The
// fixture switches the language and opens the social hub before a scenario starts, and its helpers
// build the answers that the scenarios share. After the comparison the log is searched for failed
// text lookups, which also catches keys whose text the scenario didn't read.
constexpr const char* kSocial = "Menu/UI_Social";
constexpr const char* kOthers = "Menu/UI_OthersAccount";
constexpr const char* kData = "Menu/UI_PlayerRelationData";

// Declared ahead to break a cycle: Case names the fixture in its function type, while the fixture
// derives from WithParamInterface<Case>.
struct SocialTextsInEnglishTest;

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  // Drives the screens and gives the texts shown, in order.
  std::function<std::vector<std::string>(SocialTextsInEnglishTest&)> shown;
  // Compared as a whole vector, so the number and order of texts must match what the function
  // returns.
  std::vector<std::string> english;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, a
// Case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

struct SocialTextsInEnglishTest : RelationFixture, ::testing::WithParamInterface<Case> {
  // The language is set before the hub opens, so texts written on opening are already English.
  // Forget comes last to keep the opening out of what a scenario collects.
  void SetUp() override {
    t.host.language.SetLanguage("English");
    SendAvatar({});
    SendSelf(3, 12, 1);
    rt.ui.Open(kSocial);
    Forget();
  }
  void Tab(std::string_view toggle) { Click(kSocial, "Toggles|" + std::string(toggle)); }
  // The tab is pressed first because the input and the button belong to its page. An empty id is
  // typed as well, which is how the search without an id is made.
  void Search(std::string_view id) {
    Tab("SearchToggle");
    t.host.input.Type(kSocial, "Search|SearchInput", id);
    Click(kSocial, "Search|SearchButton");
  }
  void Page(uint8_t type, std::vector<stPersion> people) {
    R2CAckRelationPageResult msg;
    msg.uiPlayerId = kMe;
    // Must be read before the move below empties the vector: two people give a total of 2, whereas
    // after the move the count would be lost.
    msg.uiMaxItem = static_cast<uint32_t>(people.size());
    msg.uiPersionType = type;
    msg.uiCount = 8;
    msg.relations = std::move(people);
    Relation(MsgEnum::RELATION_ACK_CLIENT_RELATION_PAGE_RESULT, msg);
  }
  // Plays the server's answer to a search by id. The level is fixed at 12, which is where the
  // expected "Level: 12" comes from; with the default bits and intimacy the player is a stranger.
  void Seek(uint64_t id, uint16_t result, uint8_t bits = 0, uint32_t intimate = 0) {
    R2CAckSeekByIDResult msg;
    msg.uiResult = result;
    msg.basepersion = Person(id, "Vega").ubase;
    msg.basepersion.uiLevel = 12;
    msg.relation.uiPersionType = bits;
    msg.relation.uiIntimate = intimate;
    Relation(MsgEnum::RELATION_ACK_CLIENT_SEEKBYID_RESULT, msg);
  }
  // The id is set before the screen opens, and the answer carries the same 77, so that it belongs
  // to the player being shown.
  void ShowOther(uint8_t bits, uint32_t intimate) {
    rt.gUIOtherPlayerInfo.SetPlayerID(77);
    rt.ui.Open(kOthers);
    Seek(77, 0, bits, intimate);
  }
  std::vector<std::string> OtherTexts() const {
    return {TextAt(kOthers, "Information|Lv"), TextAt(kOthers, "Information|IntimateName"),
            TextAt(kOthers, "Information|IntimateValue")};
  }
  std::vector<std::string> DataTexts(uint32_t type) {
    rt.gUIPlayerRelationData.SetRelationType(type);
    return {TextAt(kData, "Title"), TextAt(kData, "Empty")};
  }
};

// Lets the table below write White(...) outside the fixture. It runs while the table is
// initialised, before a runtime exists, so it can only rely on the static member.
std::string White(std::string_view text) {
  return RelationFixture::White(text);
}

using F = SocialTextsInEnglishTest;

const Case kCases[] = {
    {"SearchWithoutId",
     [](F& f) {
       f.Search("");
       return f.Notices();
     },
     {White("Please enter a player ID.")}},
    {"SearchForTheOwnId",
     [](F& f) {
       // No answer is fed in here: the refusal has to come from the press alone.
       f.Search("10001");
       return f.Notices();
     },
     {White("You cannot search for yourself.")}},
    {"SearchForAnUnknownPlayer",
     [](F& f) {
       f.Search("99");
       f.Seek(99, RelationResult_NoExist);
       return f.Notices();
     },
     {White("Search failed: this player does not exist.")}},
    {"OtherWaysOfFindingFriends",
     [](F& f) {
       f.Tab("SearchToggle");
       // Three buttons, one notice apiece, hence the expected vector of three equal texts.
       for (std::string_view button :
            {"Search|AddressButton", "Search|RadarButton", "Search|ShakeButton"}) {
         f.Click(kSocial, button);
       }
       return f.Notices();
     },
     std::vector<std::string>(3, White("This feature is not open yet!"))},
    {"FollowRows",
     [](F& f) {
       // The row with zeroed coordinates expects "Offline", the other "Online". The last
       // arguments, 60 and 3000, lead to "Nodding Acquaintance" and "Inseparable".
       stPersion offline = Person(100, "Off", 1, 0, 2, 60);
       offline.ubase.fLongitude = 0;
       offline.ubase.fLatitude = 0;
       f.Page(PersionType_Concerned, {offline, Person(101, "On", 1, 0, 2, 3000)});
       const ListView& rows = f.rt.gUIFollowList.list;
       return std::vector<std::string>{F::RowText(rows, 1, "Online"), F::RowText(rows, 2, "Online"),
                                       F::RowText(rows, 1, "Intimate"),
                                       F::RowText(rows, 2, "Intimate"),
                                       F::RowText(rows, 1, "Status")};
     },
     {"Offline", "Online", "Nodding Acquaintance", "Inseparable", "No recent activity"}},
    {"FollowRowRemark",
     [](F& f) {
       // One person is enough, as the path in the next step names just the first row. That row's
       // MoreButton has to be pressed before the menu's RemarkButton.
       f.Page(PersionType_Concerned, {Person(100, "Vega")});
       f.Click(kSocial, "Follow|List|Viewport|Content|Item|MoreButton");
       f.Click(kSocial, "Follow|FollowMask|Menu|RemarkButton");
       return f.Notices();
     },
     {White("This feature is not available yet!")}},
    {"FansRows",
     [](F& f) {
       f.Tab("FansToggle");
       f.Page(PersionType_Funs, {Person(66, "Fan", 1, 0, 4)});
       f.Click(kSocial, "Fans|List|Viewport|Content|Item|ChatButton");
       // The notice is taken first and the row's status appended, matching the order of the
       // expected texts.
       std::vector<std::string> shown = f.Notices();
       shown.push_back(F::RowText(f.rt.gUIFansList.list, 1, "Status"));
       return shown;
     },
     {White("Chat is not open yet!"), "None"}},
    {"RecommendedPlayers",
     [](F& f) {
       f.Tab("RecommendToggle");
       R2CAckRecommendResult answer;
       stBasePersion p = Person(300, "R").ubase;
       p.uiConcerneds = 3;
       p.uiFuns = 12;
       answer.persions.push_back(p);
       f.Relation(MsgEnum::RELATION_ACK_CLIENT_RECOMMEND_RESULT, answer);
       return std::vector<std::string>{F::RowText(f.rt.gUIReCommendList.list, 1, "Counts")};
     },
     {"Following 3|Fans 12"}},
    {"OtherPlayerFollowed",
     [](F& f) {
       f.ShowOther(PersionType_Concerned, 150);
       return f.OtherTexts();
     },
     {"Level: 12", "Kindred Spirits", "Intimacy: 150"}},
    {"OtherPlayerStranger",
     [](F& f) {
       // Same intimacy of 150 as in the case above, but without a relation bit: the screen must
       // show "Stranger" and 0 rather than the number sent.
       f.ShowOther(0, 150);
       return f.OtherTexts();
     },
     {"Level: 12", "Stranger", "Intimacy: 0"}},
    {"OtherPlayerChat",
     [](F& f) {
       f.ShowOther(0, 0);
       // Drops whatever showing the profile caused, leaving the chat press as the source of the
       // notices.
       f.Forget();
       f.Click(kOthers, "Information|ChatButton");
       return f.Notices();
     },
     {White("Chat is not open yet!")}},
    {"RelationDataOfFollows",
     [](F& f) { return f.DataTexts(RelationDataType_Follow); },
     {"Players You Follow", "You are not following anyone yet."}},
    {"RelationDataOfFans",
     [](F& f) { return f.DataTexts(RelationDataType_Fans); },
     {"Your Fans", "Nobody is following you yet."}},
    {"RelationResults",
     [](F& f) {
       f.RelationResult(41, HandleRelationType_Concerned, 0);
       f.RelationResult(41, HandleRelationType_CancelConcerned, 0);
       f.RelationResult(42, HandleRelationType_Black, 0);
       f.RelationResult(42, HandleRelationType_CancelBlack, 0);
       return f.Notices();
     },
     {White("Followed!"), White("Unfollowed!"), White("Blocked!"), White("Unblocked!")}},
};

TEST_P(SocialTextsInEnglishTest, ShowsTheEnglishText) {
  // Runs the scenario as well as checking it, so the log can be searched only after this
  // statement.
  EXPECT_EQ(GetParam().shown(*this), GetParam().english);
  for (const std::string& line : t.host.log.Lines()) {
    EXPECT_FALSE(line.starts_with("<多语言文字说明表>")) << line;  // every key has its row
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, SocialTextsInEnglishTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orbit
