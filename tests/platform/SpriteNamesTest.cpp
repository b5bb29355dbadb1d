/*
 * Checks the table that turns an atlas and sprite name into one shared entry, so that equal pairs
 * can be compared by pointer. The first tests use the table alone: equal and differing pairs, the
 * empty pair, and growth. The last one goes through a Scene, whose images point at entries of the
 * scene's table and whose clones point at the same ones.
 */
#include "orbit/platform/gui/SpriteNames.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/Scene.hpp"
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/headless/ManualClock.hpp"

namespace orbit::gui {
namespace {

TEST(SpriteNames, EqualNamesShareOneEntryThatKeepsItsOwnCopy) {
  SpriteNames names;
  std::string atlas = "Assets/ABRes/UI/Common/Texture/rank", sprite = "rank_small_1";
  const SpriteName* first = names.Intern(atlas, sprite);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(names.Intern("Assets/ABRes/UI/Common/Texture/rank", "rank_small_1"), first);
  // Overwrites the string that was passed in; an entry that merely viewed it would now read
  // "changed".
  atlas.assign("changed");  // the caller's storage is not kept
  EXPECT_EQ(first->atlas, "Assets/ABRes/UI/Common/Texture/rank");
  EXPECT_EQ(first->sprite, "rank_small_1");
  EXPECT_EQ(names.size(), 1u);
}

TEST(SpriteNames, PairsThatDifferAnywhereAreDifferentEntries) {
  SpriteNames names;
  struct Case {
    std::string_view atlas, sprite;
  };
  // The same length and the same first and last words (so the same hash), split differently
  // between atlas and sprite, or one name empty.
  const std::vector<Case> cases = {
      {"Assets/ABRes/UI/One/Texture/rank", "rank_small_1"},
      {"Assets/ABRes/UI/Two/Texture/rank", "rank_small_1"},
      {"Assets/ABRes/UI/One/Texture/rank", "rank_large_1"},
      {"ab", "c"},
      {"a", "bc"},
      {"abc", ""},
      {"", "abc"},
  };
  std::set<const SpriteName*> entries;
  for (const Case& c : cases) {
    const SpriteName* entry = names.Intern(c.atlas, c.sprite);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->atlas, c.atlas);
    EXPECT_EQ(entry->sprite, c.sprite);
    entries.insert(entry);
  }
  // A set of pointers drops duplicates, so equal sizes mean that no two of the pairs were merged.
  EXPECT_EQ(entries.size(), cases.size());
  for (const Case& c : cases) EXPECT_TRUE(names.Intern(c.atlas, c.sprite)->Is(c.atlas, c.sprite));
  EXPECT_EQ(names.size(), cases.size());
  // Both names empty means no sprite and yields null, whereas one empty name, as in the cases
  // above, still makes an entry.
  EXPECT_EQ(names.Intern("", ""), nullptr);  // no sprite
}

TEST(SpriteNames, EntriesStayWhereTheyAreAsTheTableGrows) {
  SpriteNames names;
  std::vector<const SpriteName*> entries;
  for (int i = 0; i < 1000; ++i) {
    entries.push_back(
        names.Intern("atlas_" + std::to_string(i % 7), "sprite_" + std::to_string(i)));
  }
  // Asks for the same pairs again once the table is full. The old pointers must be returned and
  // still be readable, since images hold them while others are added.
  for (int i = 0; i < 1000; ++i) {
    std::string sprite = "sprite_" + std::to_string(i);
    ASSERT_EQ(names.Intern("atlas_" + std::to_string(i % 7), sprite), entries[i]) << i;
    EXPECT_EQ(entries[i]->sprite, sprite);
  }
  EXPECT_EQ(names.size(), 1000u);
}

TEST(SpriteNames, ImagesShowTheirSceneEntryAndClonesShareIt) {
  CapturedLog log;
  ManualClock clock;
  Scene scene{log, clock};
  GameObject row = scene.Create("Row");
  row.Node()->image.emplace();
  Image image = row.Get<Image>();
  // An image without an entry counts as showing the empty pair.
  EXPECT_TRUE(image.Shows("", ""));  // nothing yet
  EXPECT_FALSE(image.Shows("atlas", "star"));

  image.SetSprite("atlas", "star");
  EXPECT_EQ(image.Atlas(), "atlas");
  EXPECT_EQ(image.Sprite(), "star");
  EXPECT_TRUE(image.Shows("atlas", "star"));
  EXPECT_FALSE(image.Shows("atlas", "moon"));
  EXPECT_FALSE(image.Shows("other", "star"));

  Image copy = Instantiate(row).Get<Image>();
  // Compares the pointers, not the names: cloning copies the reference to the entry.
  EXPECT_EQ(copy.state()->sprite, image.state()->sprite);
  copy.SetSprite(scene.Sprites().Intern("atlas", "moon"));
  EXPECT_EQ(copy.Sprite(), "moon");
  EXPECT_EQ(image.Sprite(), "star");
  image.SetSprite({}, {});
  EXPECT_EQ(image.Atlas(), "");
  EXPECT_EQ(image.Sprite(), "");
  // Just "star" and "moon" were added; the clone and the clearing with empty names made no
  // entries.
  EXPECT_EQ(scene.Sprites().size(), 2u);
}

}  // namespace
}  // namespace orbit::gui
