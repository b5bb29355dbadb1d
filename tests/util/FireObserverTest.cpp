#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbit/platform/headless/NullLog.hpp"
#include "orbit/util/LEventDispatcher.hpp"

namespace orbit {
namespace {

struct Seen final : LEventDispatcher::FireObserver {
  void OnFire(EventKey key, EventArg arg) override {
    const int* value = arg.Get<int>();
    lines.push_back((key.IsName() ? std::string(key.Name()) : std::to_string(key.Number())) + "=" +
                    (value != nullptr ? std::to_string(*value) : "none"));
  }
  std::vector<std::string> lines;  // the observer's and the subscriber's, in order
};

struct Subscriber {
  Seen* seen;
  void Receive(const int&) { seen->lines.push_back("subscriber"); }
};

// Keys with lists made before and after the observer, and keys with none, are all seen, each
// before its subscribers; the message path's firing of held subscribers is not; unset, nothing.
TEST(FireObserver, SeesEveryFiringByKeyBeforeItsSubscribers) {
  NullLog log;
  LEventDispatcher dispatcher(log);
  Seen seen;
  Subscriber subscriber{&seen};
  Subscription before = dispatcher.On<&Subscriber::Receive>("Before_Observer", &subscriber);
  LEventDispatcher::Subscribers held = dispatcher.SubscribersOf(EventKey(int64_t{1015}));
  dispatcher.SetFireObserver(&seen);
  dispatcher.Fire("Before_Observer", 1);
  Subscription after = dispatcher.On<&Subscriber::Receive>("UIShop_OpenOrClose", &subscriber);
  dispatcher.Fire("UIShop_OpenOrClose", 2);
  dispatcher.Fire("No_Subscriber");
  dispatcher.Fire(EventKey(int64_t{7}), 3);
  int value = 4;
  dispatcher.Fire(held, EventArg::Of(value));
  const std::vector<std::string> expected = {"Before_Observer=1",    "subscriber",
                                             "UIShop_OpenOrClose=2", "subscriber",
                                             "No_Subscriber=none",   "7=3"};
  EXPECT_EQ(seen.lines, expected);
  dispatcher.SetFireObserver(nullptr);
  dispatcher.Fire("Before_Observer", 5);
  dispatcher.Fire("Never_Made");
  ASSERT_EQ(seen.lines.size(), expected.size() + 1);
  EXPECT_EQ(seen.lines.back(), "subscriber");  // the subscriber's only
}

}  // namespace
}  // namespace orbit
