#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/text/SameText.hpp"

namespace orbit::gui {

// A sprite as images name it: its atlas and its name in that atlas.
struct SpriteName {
  std::string atlas;
  std::string sprite;

  bool Is(std::string_view otherAtlas, std::string_view otherSprite) const {
    return SameText(sprite, otherSprite) && SameText(atlas, otherAtlas);
  }
};

// Every sprite name a scene has seen, kept once for the scene's life: an image holds a pointer
// to its entry, so showing a sprite copies no text, and the names every row shares stay in a
// few hot cache lines. The set is the game's sprite assets (a few hundred), so nothing is freed.
// A host resolves a load's names here when the load is asked for, once per request of a list
// row, so the lookup is an open-addressed table keyed by a hash of a few words of each name.
class SpriteNames {
 public:
  SpriteNames();
  SpriteNames(const SpriteNames&) = delete;
  SpriteNames& operator=(const SpriteNames&) = delete;

  // The entry of these names, made on first sight; null for no sprite (both names empty).
  const SpriteName* Intern(std::string_view atlas, std::string_view sprite);
  size_t size() const { return names_.size(); }

 private:
  struct Slot {
    uint64_t hash = 0;
    const SpriteName* names = nullptr;
  };
  void Place(Slot slot);
  void Grow();

  std::deque<SpriteName> names_;  // a deque never moves its entries
  std::vector<Slot> slots_;       // a power of two, at most half full
};

}  // namespace orbit::gui
