#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>

#include "PlayerFixture.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/PlayerManager.hpp"
#include "orbit/platform/store/MemoryPreferenceStore.hpp"

namespace orbit {
namespace {

using testing::PlayerFixture;

constexpr uint32_t kStar02 = 30010020;
constexpr uint32_t kMissile10 = 30000010;

// Two managers of one class on one dispatcher, subscribed with the same methods: the second
// going away must take its own subscriptions and leave the first's (under ASan, the old
// first-of-the-function removal calls the freed one at the next message).
struct TwinCase {
  const char* name;
  std::function<std::shared_ptr<void>(PlayerFixture&)> makeTwin;
  std::function<void(PlayerFixture&)> deliver;
  std::function<bool(PlayerFixture&)> firstUpdated;
};

TEST(Lifetime, AManagerGoingAwayDropsItsOwnSubscriptionsOnly) {
  const TwinCase cases[] = {
      {"inventory",
       [](PlayerFixture& f) {
         return std::make_shared<ItemManager>(f.t.runtime.dispatcher, f.t.runtime.dataUtil,
                                              f.t.runtime.skinManager);
       },
       [](PlayerFixture& f) {
         f.SendItems({{kStar02, 1, 1, 3}});
       },
       [](PlayerFixture& f) { return f.t.runtime.itemManager.GetItem(kStar02) != nullptr; }},
      {"player",
       [](PlayerFixture& f) {
         const Host& h = f.t.runtime.host;
         return std::make_shared<PlayerManager>(
             f.t.runtime.dispatcher, f.t.runtime.dataUtil, f.t.runtime.texts,
             f.t.runtime.screenOpener,
             PlayerManager::Services{.log = h.log,
                                     .events = h.events,
                                     .floatTextMgr = h.floatTextMgr,
                                     .hudTextMgr = h.hudTextMgr,
                                     .player = h.player,
                                     .entityManager = h.entityManager});
       },
       [](PlayerFixture& f) { f.SendAvatar(7, 100); },
       [](PlayerFixture& f) { return f.t.runtime.playerManager.GetLv() == 7; }},
  };
  for (const TwinCase& c : cases) {
    PlayerFixture f;
    c.makeTwin(f).reset();  // made and gone again
    c.deliver(f);
    EXPECT_TRUE(c.firstUpdated(f)) << c.name;
  }
}

// A full update used to free the records that GetItem and the lists had handed out.
TEST(Lifetime, WhatTheInventoryHandsOutStaysValidAfterAFullUpdate) {
  PlayerFixture f;
  ItemManager& items = f.t.runtime.itemManager;
  static_assert(
      std::is_same_v<std::ranges::range_value_t<decltype(items.AllItems())>, const ItemData*>,
      "read-only access through a const accessor");
  f.SendItems({{kStar02, 1, 1, 3}, {kMissile10, 1, 1001, 1}});
  const ItemData* star = items.GetItem(kStar02);
  const ItemData* missile = items.AllItems().back();
  ASSERT_NE(star, nullptr);
  ASSERT_EQ(missile->itemID, kMissile10);

  f.SendItems({{kStar02, 1, 5, 4}});  // the whole inventory again, without the missile
  EXPECT_EQ(items.GetItem(kStar02), star);
  EXPECT_EQ(star->itemLv, 4u);
  EXPECT_EQ(missile->itemID, kMissile10);  // gone from the inventory, its last values kept
  EXPECT_EQ(missile->itemLv, 1u);
  EXPECT_EQ(items.GetItem(kMissile10), nullptr);
  EXPECT_EQ(items.AllItems(), std::vector<const ItemData*>{star});

  f.SendItems({{kMissile10, 1, 1001, 2}});  // back again: the same record
  EXPECT_EQ(items.GetItem(kMissile10), missile);
  EXPECT_EQ(missile->itemLv, 2u);
}

// A host that replaces its preference store while a runtime runs on the old one: the runtime,
// the settings and the language keep writing to the store they started on (under ASan, the
// swap used to free it beneath them), and the next start reads the new one.
TEST(Lifetime, ReplacingTheHostsStoreKeepsTheLiveRuntimesStore) {
  testing::TestRuntime t;
  std::shared_ptr<PreferenceStore> started = t.host.preferences;
  auto replacement = std::make_shared<MemoryPreferenceStore>();
  t.host.preferences = replacement;
  started.reset();  // the host's and this test's shares are gone; the runtime's remain

  t.runtime.localData.SetString("guest", "g-1");
  t.host.clientConfig.SetIsMusicOn(false);
  t.host.clientConfig.Save();
  t.host.language.SetLanguage("English");
  EXPECT_EQ(t.runtime.localData.GetString("guest"), "g-1");
  EXPECT_EQ(replacement->GetString("guest"), std::nullopt);
  EXPECT_EQ(replacement->GetString(HeadlessLanguageMgr::kPreferenceKey), std::nullopt);

  replacement->SetString(HeadlessLanguageMgr::kPreferenceKey, "ChineseTraditional");
  Host again = t.host.Services();
  EXPECT_EQ(again.preferences, replacement);
  EXPECT_EQ(t.host.language.GetLanguage(), "ChineseTraditional");
}

}  // namespace
}  // namespace orbit
