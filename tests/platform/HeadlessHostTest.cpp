/*
 * Checks the fake host that stands in for the platform in tests. Calls made through the Host
 * bundle returned by Services land in the HeadlessHost's own members, which a test fills
 * beforehand to choose the answers and reads afterwards to see the effects. Calls also leave text
 * lines in a journal that is separate from the log. The event dispatcher is used directly to pin
 * down which listeners an emit reaches, including when one is removed halfway.
 */
#include "orbit/platform/headless/HeadlessHost.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orbit {
namespace {

// Each host call, made through the Host bundle as the client logic makes it, and the journal
// line it leaves.
TEST(HeadlessHost, JournalsEveryCallAsOneLine) {
  // The call takes the Host bundle, not the headless object, so a case can use only what client
  // logic can reach.
  struct Case {
    std::function<void(Host&)> call;
    const char* line;
  };
  // The expected lines fix the text format: colours as #RRGGBB, enums by name, booleans as words,
  // 0.75 without padding, and an event without a value as none. 18446744073709551615 is the
  // largest unsigned 64-bit number, so an identifier passed through a signed or floating type
  // would print differently. Queries such as GetRankList are journaled like commands.
  const Case cases[] = {
      {[](Host& h) { h.floatTextMgr.NewText("关注成功！", 20, Color::White()); },
       "FloatTextMgr.NewText(关注成功！, 20, #FFFFFF)"},
      {[](Host& h) { h.hudTextMgr.NewText("+3", 20, Color::Red()); },
       "UHUDTextMgr.NewText(+3, 20, #FF0000)"},
      {[](Host& h) { h.gameMgr.SetCurGameMode(GameType::seeing); }, "GameMgr.CurGameMode = seeing"},
      {[](Host& h) { h.gameMgr.GoToLoginScene(); }, "GameMgr.GoToLoginScene()"},
      {[](Host& h) { h.player.InitPlayerData(); }, "PlayerModel.Player.InitPlayerData()"},
      {[](Host& h) { h.player.SetGuideID(3); }, "PlayerModel.Player.GuideID = 3"},
      {[](Host& h) { h.player.UpLvChange(); }, "PlayerModel.Player.UpLvChange()"},
      {[](Host& h) { h.player.UpHeadIDChange(); }, "PlayerModel.Player.UpHeadIDChange()"},
      {[](Host& h) { h.player.GetRankList(); }, "PlayerModel.Player.GetRankList()"},
      {[](Host& h) { h.player.GetRandInfoByMine(18446744073709551615u); },
       "PlayerModel.Player.GetRandInfoByMine(18446744073709551615)"},
      {[](Host& h) { h.player.GetRankById(42); }, "PlayerModel.Player.GetRankById(42)"},
      {[](Host& h) { h.entityManager.removeLiveFriend(123); },
       "EntityManager.removeLiveFriend(123)"},
      {[](Host& h) { h.entityManager.GetLivedNum(); }, "EntityManager.GetLivedNum()"},
      {[](Host& h) { h.events.Emit("GameSettingChanged"); },
       "EventDispatcher.Emit(GameSettingChanged, none)"},
      {[](Host& h) { h.clientConfig.SetScreenDragSpeed(0.75f); },
       "ClientConfig.ScreenDragSpeed = 0.75"},
      {[](Host& h) { h.clientConfig.SetIsMusicOn(false); }, "ClientConfig.IsMusicOn = false"},
      {[](Host& h) { h.clientConfig.SetIsSoundOn(true); }, "ClientConfig.IsSoundOn = true"},
      {[](Host& h) { h.clientConfig.SetIsAttackLineOn(false); },
       "ClientConfig.IsAttackLineOn = false"},
      {[](Host& h) { h.clientConfig.Save(); }, "ClientConfig.Save()"},
      {[](Host& h) { h.loginData.GetTime(); }, "LoginData.GetTime()"},
      {[](Host& h) { h.mobile.Pay("com.orbit.pack1"); },
       "TesselMobileManager.Pay(com.orbit.pack1)"},
      {[](Host& h) { h.mobile.UserCenter(); }, "TesselMobileManager.UserCenter()"},
      {[](Host& h) { h.mobile.PasteText("123456"); }, "TesselMobileManager.PasteText(123456)"},
      {[](Host& h) { h.expressionMgr.SendExpression("3"); }, "ExpressionMgr.SendExpression(3)"},
      {[](Host& h) { h.shareUtil.ShareToApp(); }, "ShareUtil.ShareToApp()"},
      {[](Host& h) { h.screenMask.Show(); }, "ScreenMask.Show()"},
      {[](Host& h) { h.screenMask.HideEx(); }, "ScreenMask.HideEx()"},
      {[](Host& h) { h.uiUtil.ConverSecToString(125); }, "UIUtil.ConverSecToString(125)"},
      {[](Host& h) { h.debuger.LogGreen("GameStart"); }, "SampleDebuger.LogGreen(GameStart)"},
  };
  HeadlessHost headless;
  // The bundle works on the members of headless, so headless must outlive it.
  Host host = headless.Services();
  for (const auto& c : cases) {
    // Clearing before each call and comparing the whole list means that a call which writes a
    // second line fails too.
    headless.journal.Clear();
    c.call(host);
    EXPECT_EQ(headless.journal.Lines(), std::vector<std::string>{c.line});
  }
}

TEST(HeadlessHost, AnswersWhatTheTestSets) {
  HeadlessHost headless;
  headless.gameMgr.mode = "GuideMode";
  headless.gameMgr.remainSecs = 42;
  headless.entityManager.livedNum = 2;
  headless.player.ownRank = 5;
  MatchSummary summary;
  summary.cupChange = -12;
  headless.player.ownSummary = summary;
  headless.player.rankList.resize(2);
  // Filling the second row, not the first, shows that the rows' contents and order come through,
  // and not just their number.
  headless.player.rankList[1].uiOwnerId = 8;
  headless.globals.contentText = "maintenance";
  Host host = headless.Services();

  EXPECT_EQ(host.gameMgr.currentMode(), "GuideMode");
  EXPECT_EQ(host.gameMgr.RemainSecs(), 42);
  EXPECT_EQ(host.entityManager.GetLivedNum(), 2);
  EXPECT_EQ(host.player.GetRankById(1), 5);
  EXPECT_EQ(host.player.GetRandInfoByMine(1)->cupChange, -12);
  // Stops the test if the list is short, because the next line reads index 1.
  ASSERT_EQ(host.player.GetRankList().size(), 2u);
  EXPECT_EQ(host.player.GetRankList()[1].uiOwnerId, 8u);
  EXPECT_EQ(host.globals.content(), "maintenance");
  // The title was never set, and that is reported as no value, which a caller can tell from a text
  // that was set.
  EXPECT_EQ(host.globals.title(), std::nullopt);

  // From here the direction is reversed: the client's calls change state that the test reads from
  // the headless side.
  host.mobile.PasteText("QQ 1234");
  EXPECT_EQ(headless.mobile.clipboard, "QQ 1234");
  host.screenMask.Show();
  EXPECT_TRUE(headless.screenMask.shown);
}

TEST(HeadlessHost, LoginSignatureNeverReachesJournalOrLog) {
  HeadlessHost headless;
  headless.loginData.sign = "SIGNATURE-abc123";
  Host host = headless.Services();
  // The caller gets the real value; the checks below are about what the call leaves behind.
  EXPECT_EQ(host.loginData.GetSign(), "SIGNATURE-abc123");
  for (const auto& line : headless.journal.Lines()) {
    // Searches for a fragment, so a line with a shortened signature would fail as well. A line
    // that records the call without its value is allowed.
    EXPECT_EQ(line.find("SIGNATURE"), std::string::npos) << line;
  }
  EXPECT_TRUE(headless.log.Lines().empty());
}

TEST(HeadlessHost, HostEventsReachTheirListenersUntilRemoved) {
  HeadlessHost headless;
  HostEventDispatcher& events = headless.events;
  std::vector<std::string> heard;
  // Keep the returned identifier: removal needs it together with the event name.
  auto id = events.On("Player_Account_Changed", [&](const HostEventValue& v) {
    // An emit without a value delivers std::monostate, so the first emit is heard as none and the
    // one with 3.0 as value.
    heard.push_back(std::holds_alternative<std::monostate>(v) ? "none" : "value");
  });
  // Listens under another name and must stay silent, which shows that an emit goes by its event
  // name.
  events.On("Other", [&](const HostEventValue&) { heard.push_back("other"); });
  events.Emit("Player_Account_Changed");
  events.Emit("Player_Account_Changed", 3.0);
  events.Remove("Player_Account_Changed", id);
  events.Emit("Player_Account_Changed");
  EXPECT_EQ(heard, (std::vector<std::string>{"none", "value"}));
  // The number 3.0 is journaled without a fraction.
  EXPECT_TRUE(headless.journal.Contains("EventDispatcher.Emit(Player_Account_Changed, 3)"));
}

// A listener removed by an earlier one in the same emit (a screen closing another, whose
// clean-up drops its listener) is not called: its owner may be gone.
TEST(HeadlessHost, AListenerRemovedDuringAnEmitIsNotCalled) {
  HeadlessHost headless;
  HostEventDispatcher& events = headless.events;
  std::vector<std::string> heard;
  // Declared ahead of the first listener because that lambda captures it by reference. The real
  // identifier is assigned before the emit, so the starting 0 is never used for a removal.
  HostEventDispatcher::ListenerId second = 0;
  events.On("Player_Account_Changed", [&](const HostEventValue&) {
    heard.push_back("first");
    events.Remove("Player_Account_Changed", second);
  });
  second = events.On("Player_Account_Changed",
                     [&](const HostEventValue&) { heard.push_back("second"); });
  events.On("Player_Account_Changed", [&](const HostEventValue&) { heard.push_back("third"); });
  events.Emit("Player_Account_Changed");
  // The third entry matters as much as the missing second: a removal in the middle of an emit must
  // neither skip the listener after it nor end the round.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
}

TEST(HeadlessHost, TimeTextIsMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 125 is 2 * 60 + 5, giving 02:05. Fractions are cut, not rounded, so 59.9 stays at 59 seconds.
  // There is no hours part: 6000 / 60 gives 100 minutes, which widens the field past two digits.
  // Negative times show as zero.
  const Case cases[] = {
      {0, "00:00"}, {125, "02:05"}, {59.9, "00:59"}, {6000, "100:00"}, {-3, "00:00"}};
  HeadlessHost headless;
  for (const auto& c : cases) {
    EXPECT_EQ(headless.uiUtil.ConverSecToString(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace orbit
