#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace orbit::gui {

// Equal texts, compared a word at a time in line: sprite names are a few dozen bytes, and
// they are compared on every list row that sets a sprite.
inline bool SameName(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  auto word = [](const char* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (word(p + i) != word(q + i)) return false;
    }
    return word(p + n - 8) == word(q + n - 8);  // the last word, overlapping the one before
  }
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

// A sprite as images name it: its atlas and its name in that atlas.
struct SpriteName {
  std::string atlas;
  std::string sprite;

  bool Is(std::string_view otherAtlas, std::string_view otherSprite) const {
    return SameName(sprite, otherSprite) && SameName(atlas, otherAtlas);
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
