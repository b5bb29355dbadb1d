// The host's side of the lobby screens, driven through the session as a user would: the mode
// buttons queue a match the server plays in that mode, the result screen's confirm goes back to
// the main menu, the host's lock icon screen shows the skin the next level unlocks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "ServedGuest.hpp"
#include "orbit/host/HostSession.hpp"
#include "orbit/host/TcpLink.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/admin/OrbitServer.hpp"

namespace orbit::host {
namespace {

using namespace std::chrono_literals;
using testing::kWait;

constexpr std::string_view kMenu = "Menu/UI_MenuMain";
constexpr std::string_view kRankUp = "Menu/UI_Rank_up";
constexpr std::string_view kResult = "Battle/UI_VersusGameResult";
constexpr std::string_view kLock = "Host/UI_SkinLock";
constexpr std::string_view kDisplay = "Menu/UI_OccupyDisplay";

struct ModeCase {
  std::string_view button;
  std::string_view mode;  // as the server's summary names it
  size_t players;         // seats the server played, both sides
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.button;
}

struct ModeButtons : ServedGuest, ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeButtons, LeadToAMatchOfTheirModeAndItsConfirmBackToTheMainMenu) {
  const ModeCase& c = GetParam();
  ASSERT_TRUE(Shown(kMenu));
  ASSERT_TRUE(Shown(kLock));  // a new guest's next level, 2, unlocks a skin
  ASSERT_TRUE(Click(kMenu, c.button));
  // The match is over when the server's summary arrives: the host shows the rank-up screen.
  ASSERT_TRUE(PumpUntil([&] { return !s->Host().player.rankList.empty(); }))
      << ::testing::PrintToString(events.lines);
  EXPECT_EQ(s->Host().gameMgr.mode, c.mode);
  EXPECT_EQ(s->Host().player.rankList.size(), c.players);
  EXPECT_TRUE(serverLog.Has("played (" + std::string(c.mode) + ")")) << serverLog.Text();
  ASSERT_TRUE(Shown(kRankUp));

  // The rank-up's confirm shows once its count has run, and leads on to the result screen,
  // whose confirm asks for the login scene: the host goes back to its start screens.
  s->Advance(1500);
  s->HostFrame();
  ASSERT_TRUE(Click(kRankUp, "ConfirmButton"));
  ASSERT_TRUE(Shown(kResult));
  ASSERT_TRUE(Click(kResult, "Ensure"));
  EXPECT_FALSE(Shown(kResult));
  EXPECT_FALSE(Shown(kRankUp));
  EXPECT_TRUE(Shown(kMenu));
  // Nothing else but the lock icon and the menu's announcement of a skin the match unlocked.
  for (const std::string& id : s->Host().gui.ShownScreens())
    EXPECT_TRUE(id == kMenu || id == kLock || id == kDisplay) << id;

  // The menu's buttons still answer: a second match of the same mode.
  s->Host().player.rankList.clear();
  ASSERT_TRUE(Click(kMenu, c.button));
  ASSERT_TRUE(PumpUntil([&] { return !s->Host().player.rankList.empty(); }));
  EXPECT_EQ(s->Host().gameMgr.mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(Host, ModeButtons,
                         ::testing::Values(ModeCase{"ClassicModeStartButton", "ClassicMode", 2},
                                           ModeCase{"TeamStartButton", "VersusMode", 6}),
                         [](const auto& info) { return std::string(info.param.mode); });

// Offline: the buttons need a server, and say so; the lock icon and the community group.
struct OfflineHost : ::testing::Test {
  void SetUp() override {
    s = std::make_unique<HostSession>(SessionOptions{},
                                      std::make_unique<OfflineLink>("no server (test)"));
    s->SetObserver(&events);
    std::string error;
    ASSERT_TRUE(s->Start(error)) << error;
  }
  void SetLevel(uint16_t level) {
    L2CSendAvatarInfo avatar;
    avatar.AvatarInfo.uiPlayerId = 7;
    avatar.AvatarInfo.uiPlayerLevel = level;
    BinaryWriter writer;
    Encode(writer, avatar);
    s->Inject(Channel::Game, ToWire(MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO), writer.Bytes());
    s->Settle();
  }
  bool Click(std::string_view screen, std::string_view path) {
    bool pressed = s->Host().input.Click(screen, path);
    s->Settle();
    return pressed;
  }
  gui::GameObject Lock() const {
    return s->Host().gui.ScreenRoot(kLock).FindDirectChild("LockPanel");
  }

  Events events;
  std::unique_ptr<HostSession> s;
};

TEST_F(OfflineHost, TheLockIconShowsTheNextLevelsSkinAndOpensTheUnlockDisplay) {
  // The lock screen is open while the next level unlocks a skin: level 1 unlocks none.
  EXPECT_FALSE(s->Host().gui.IsShown(kLock));
  SetLevel(1);  // level 2 unlocks planet 30010050
  ASSERT_TRUE(s->Host().gui.IsShown(kLock));
  ASSERT_TRUE(Lock().ActiveSelf());
  EXPECT_EQ(s->Client().gUISkinLock.ShownId(), 30010050u);
  EXPECT_EQ(Lock().FindDirectChild("Icon").Get<gui::Image>().Sprite(), "Star05");
  ASSERT_TRUE(Click(kLock, "LockPanel"));
  EXPECT_TRUE(s->Host().gui.IsShown(kDisplay));
  EXPECT_EQ(s->Client().gUISkinOccupyDisplay.Mode(), 0);
  EXPECT_EQ(s->Client().gUISkinOccupyDisplay.ItemId(), 30010050u);

  // Back on the menu alone, a level whose next one unlocks nothing closes the lock screen.
  ASSERT_TRUE(Click(kDisplay, "CloseBtn"));
  SetLevel(2);  // level 3 unlocks nothing
  EXPECT_FALSE(s->Host().gui.IsShown(kLock));
  EXPECT_TRUE(s->Host().gui.IsShown(kMenu));
}

TEST_F(OfflineHost, TheModeButtonsSayTheyNeedAServerAndTheGroupButtonOpensItsScreen) {
  for (std::string_view button : {"ClassicModeStartButton", "TeamStartButton"}) {
    events.lines.clear();
    ASSERT_TRUE(Click(kMenu, button));
    ASSERT_EQ(events.lines.size(), 1u) << button;
    EXPECT_NE(events.lines[0].find("match needs a server"), std::string::npos) << events.lines[0];
  }
  ASSERT_TRUE(Click(kMenu, "QQGroupButton"));
  EXPECT_TRUE(s->Host().gui.IsShown("Menu/UI_QQGroup"));

  // A menu built again after its removal answers the same: the way back listens on the new tree.
  s->Host().gui.RemoveUI("Menu/UI_QQGroup");
  s->Host().gui.RemoveUI(kMenu);
  s->Host().gameMgr.GoToLoginScene();
  s->HostFrame();
  ASSERT_TRUE(s->Host().gui.IsShown(kMenu));
  ASSERT_TRUE(Click(kMenu, "QQGroupButton"));
  EXPECT_TRUE(s->Host().gui.IsShown("Menu/UI_QQGroup"));
}

}  // namespace
}  // namespace orbit::host
