#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "PlayerFixture.hpp"
#include "orbit/data/ItemManager.hpp"
#include "orbit/data/PlayerManager.hpp"

namespace orbit {
namespace {

using testing::PlayerFixture;

constexpr uint32_t kStar02 = 30010020;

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
         return std::make_shared<ItemManager>(f.t.runtime.dispatcher, f.t.runtime.dataUtil);
       },
       [](PlayerFixture& f) {
         f.SendItems({{kStar02, 1, 1, 3}});
       },
       [](PlayerFixture& f) { return f.t.runtime.itemManager.GetItem(kStar02) != nullptr; }},
      {"player",
       [](PlayerFixture& f) {
         return std::make_shared<PlayerManager>(f.t.runtime.dispatcher, f.t.runtime.dataUtil,
                                                f.t.host.Services());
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

}  // namespace
}  // namespace orbit
