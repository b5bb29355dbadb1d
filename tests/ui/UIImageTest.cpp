/*
 * Tests the wrapper around a host image, whose sprite requests finish at the next input tick with
 * at most one pending for each image. The prefab starts with the sprite "before", so an untouched
 * image can be told from a loaded one. Requests, ticks and the host's journal together show which
 * loads were started, dropped or failed.
 */
#include "orbit/ui/base/UIImage.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace orbit {
namespace {

struct ImageWrapper : testing::UiFixture {
  ImageWrapper() {
    AddPrefab("Test/UI_Image", "UI_Image\n  Icon Image atlas=old sprite=before\n");
    host.gui.Open("Test/UI_Image");
    image = UIImage(Find("Test/UI_Image", "Icon").Get<gui::Image>(), host.gui);
  }
  gui::Image Comp() const { return image.GetComp(); }
  UIImage image;
};

TEST_F(ImageWrapper, ASecondRequestWhileOneIsPendingIsIgnored) {
  image.SetSprite("atlas", "first");
  image.SetSprite("atlas", "second");
  EXPECT_TRUE(image.IsLoading());
  EXPECT_EQ(Comp().Sprite(), "before");
  host.input.Tick();
  EXPECT_EQ(Comp().Sprite(), "first");
  EXPECT_EQ(image.SpriteName(), "first");
  EXPECT_FALSE(image.IsLoading());
  // A request that had been queued instead of dropped would show "second" after this tick.
  host.input.Tick();
  EXPECT_EQ(Comp().Sprite(), "first");
  // Copies share the pending state: they wrap the same image.
  UIImage copy = image;
  copy.SetSprite("atlas", "third");
  // Dropped because the copy's request for "third" is still pending on the shared image.
  image.SetSprite("atlas", "fourth");
  host.input.Tick();
  EXPECT_EQ(Comp().Sprite(), "third");
}

TEST_F(ImageWrapper, TheSpriteShownAlreadyIsNotLoadedAgain) {
  image.SetSprite("atlas", "first");
  host.input.Tick();
  // Cleared so that an empty journal below proves no new load was requested.
  host.journal.Clear();
  image.SetSprite("atlas", "first");  // a refresh of unchanged data
  EXPECT_FALSE(image.IsLoading());
  EXPECT_TRUE(host.journal.Lines().empty());
  image.SetSprite("other", "first");  // the same name in another atlas is another sprite
  EXPECT_TRUE(host.journal.Contains("UGuiManager.SetScriptSpriteAsync(Icon, other, first)"));
}

TEST_F(ImageWrapper, AFailedLoadLeavesTheImageAndAcceptsTheNextRequest) {
  host.gui.MarkSpriteMissing("atlas", "lost");
  image.SetSprite("atlas", "lost");
  host.input.Tick();
  EXPECT_EQ(Comp().Sprite(), "before");
  // The failed name is not kept, and the pending state ends too, so a later request is not
  // blocked.
  EXPECT_EQ(image.SpriteName(), "");
  EXPECT_FALSE(image.IsLoading());
  image.SetSprite("atlas", "found");
  host.input.Tick();
  EXPECT_EQ(Comp().Sprite(), "found");
}

TEST_F(ImageWrapper, TintAndFill) {
  image.setColor(199 / 255.0f, 158 / 255.0f, 59 / 255.0f);
  EXPECT_EQ(Comp().GetColor(), (Color{199, 158, 59, 255}));
  struct Case {
    double current, maximum;
    float fill;
  };
  // The fraction is clamped: 20 of 10 gives 1 and -1 of 10 gives 0. A maximum of 0 must not be
  // divided by: 0 of 0 gives an empty bar and 3 of 0 a full one.
  for (const Case& c :
       {Case{5, 15, 1 / 3.0f}, Case{20, 10, 1}, Case{-1, 10, 0}, Case{0, 0, 0}, Case{3, 0, 1}}) {
    image.SetPercentage(c.current, c.maximum);
    EXPECT_FLOAT_EQ(Comp().FillAmount(), c.fill) << c.current << "/" << c.maximum;
  }
  image.SetPer(0.5f);
  EXPECT_FLOAT_EQ(Comp().FillAmount(), 0.5f);
  image.SetActive(false);
  EXPECT_FALSE(image.GetImageObj().ActiveSelf());
}

}  // namespace
}  // namespace orbit
