#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "ScreenFixture.hpp"
#include "orbit/ui/UIAccountInfo.hpp"
#include "orbit/ui/UIMenuMain.hpp"
#include "orbit/ui/UITopup.hpp"
#include "orbit/ui/shop/UIShop.hpp"
#include "orbit/ui/shop/UISkinInfo.hpp"
#include "orbit/ui/shop/UISkinReset.hpp"

namespace orbit {
namespace {

constexpr uint32_t kBlue = 30010010;  // the starting planet skin

// A screen's subscriptions for a showing end when it hides: the dispatcher counts as many
// subscribers after the hiding as before the opening, however often it is shown, and while
// it is shown exactly the ones its showing makes more.
struct ShowingSubscriptions : testing::ScreenFixture {
  ShowingSubscriptions() { SendAvatar({.uiPlayerLevel = 10}); }
};

TEST_F(ShowingSubscriptions, AHiddenScreenHoldsNoneOfItsShowing) {
  struct Row {
    std::string_view screen;
    size_t added;  // what the screen's showing subscribes
    std::function<void(Runtime&)> open;
  };
  const Row rows[] = {
      {UIShop::kScreenId, 1, nullptr},
      {UITopup::kScreenId, 1, nullptr},
      {UIMenuMain::kScreenId, 1, nullptr},
      {UISkinReset::kScreenId, 2, nullptr},
      {UISkinInfo::kScreenId, 4,
       [](Runtime& rt) { rt.gUISkinInfo.SetDataAndOpen(kBlue, "None", 0); }},
      {UIAccountInfo::kScreenId, 1, nullptr},  // its first tab, the player's own page
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.screen));
    LEventDispatcher& d = t.runtime.dispatcher;
    size_t before = d.CountOn();
    for (int showing = 0; showing < 2; ++showing) {
      if (row.open) {
        row.open(t.runtime);
      } else {
        t.runtime.ui.Open(row.screen);
      }
      ASSERT_TRUE(t.host.gui.IsShown(row.screen));
      EXPECT_EQ(d.CountOn(), before + row.added) << "showing " << showing;
      t.runtime.ui.Close(row.screen);
      EXPECT_EQ(d.CountOn(), before) << "showing " << showing;
    }
    t.runtime.ui.Open(row.screen);
    t.host.gui.RemoveUI(row.screen);  // destroying the tree hides it first
    EXPECT_EQ(d.CountOn(), before);
  }
  EXPECT_FALSE(Logged("该函数已被注册！！"));
}

}  // namespace
}  // namespace orbit
