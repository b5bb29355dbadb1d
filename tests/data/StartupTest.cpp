/*
 * Starts a runtime through TestRuntime and checks what start-up leaves behind: which message keys
 * have a listener, which configuration tables are filled, and what GameStart adds. Each test makes
 * its own runtime, so the counts and journal lines come from that one alone. The galaxy checks
 * compare the built index with the rows of cfg_galaxy().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.hpp"
#include "orbit/config/DataUtil.hpp"
#include "orbit/protocol/MsgEnum.hpp"

namespace orbit {
namespace {

using testing::TestRuntime;

TEST(Startup, EveryManagerSubscriptionIsRegisteredOnce) {
  TestRuntime t;
  const LEventDispatcher& d = t.runtime.dispatcher;
  for (MsgEnum key :
       {// the player manager's seven
        MsgEnum::LOGIN_SEND_CLIENT_AVATAR_INFO, MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO,
        MsgEnum::GAME_NOTIFY_CLIENT_UPDATE_AVATAR_INFO, MsgEnum::GAME_ACK_CLIENT_ELIMINATE,
        MsgEnum::GAME_ACK_CLIENT_DIE_INFO, MsgEnum::LOGIN_SEND_CLIENT_ATTR_INFO,
        MsgEnum::GAME_SEND_CLIENT_ATTR_INFO,
        // the inventory's two
        MsgEnum::LOGIN_SEND_CLIENT_ITEM_INFO, MsgEnum::LOGIN_NOTIFY_CLIENT_UPDATE_ITEM,
        // the skin manager's three
        MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT, MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT,
        MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN}) {
    // A second registration would count 2 here and run a handler twice for one message. The wire
    // id is printed to name the key that failed.
    EXPECT_EQ(d.CountOn(key), 1u) << ToWire(key);
    EXPECT_EQ(d.CountOnce(key), 0u) << ToWire(key);
  }
}

TEST(Startup, ShopListsAreFilledBeforeGameStartAndTheGalaxyIndexByIt) {
  TestRuntime t;
  DataUtil& data = t.runtime.dataUtil;
  EXPECT_FALSE(data.shopData1.empty());
  EXPECT_FALSE(data.shopData2.empty());
  EXPECT_TRUE(data.galaxyTable().empty());

  t.runtime.GameStart();
  ASSERT_EQ(data.galaxyTable().size(), 13u);
  size_t rows = 0;
  for (const auto& bucket : data.galaxyTable()) rows += bucket.size();
  EXPECT_EQ(rows, cfg_galaxy().size());
  t.runtime.GameEnd();
  EXPECT_EQ(t.host.journal.Lines(), (std::vector<std::string>{"SampleDebuger.LogGreen(GameStart)",
                                                              "SampleDebuger.LogGreen(GameEnd)"}));
}

TEST(Startup, ASecondGameStartDoesNotBuildTheGalaxyIndexAgain) {
  TestRuntime t;
  t.runtime.GameStart();
  t.runtime.GameStart();
  size_t rows = 0;
  // Thirteen buckets alone would not show a rebuild: if the second start appended the rows again,
  // the size would stay 13 while the sum doubled.
  for (const auto& bucket : t.runtime.dataUtil.galaxyTable()) rows += bucket.size();
  EXPECT_EQ(t.runtime.dataUtil.galaxyTable().size(), 13u);
  EXPECT_EQ(rows, cfg_galaxy().size());
}

}  // namespace
}  // namespace orbit
