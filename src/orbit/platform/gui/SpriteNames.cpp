#include "orbit/platform/gui/SpriteNames.hpp"

#include <cstring>

namespace orbit::gui {

namespace {

// The first and last eight bytes of a name (all of a shorter one) and its length: sprite names
// differ at their ends (an atlas path's tail, a sprite's number), and names of equal hashes are
// told apart by comparing them. In line: it runs on every sprite request of a list row.
[[gnu::always_inline]] inline uint64_t Words(std::string_view s) {
  uint64_t head = 0, tail = 0;
  if (s.size() >= 8) {
    std::memcpy(&head, s.data(), 8);
    std::memcpy(&tail, s.data() + s.size() - 8, 8);
  } else if (!s.empty()) {
    std::memcpy(&head, s.data(), s.size());
  }
  return head ^ (tail * 0x9E3779B97F4A7C15ull) ^ s.size();
}

uint64_t Hash(std::string_view atlas, std::string_view sprite) {
  uint64_t h = (Words(atlas) * 0xC2B2AE3D27D4EB4Full ^ Words(sprite)) * 0x165667B19E3779F9ull;
  return h ^ (h >> 32);
}

}  // namespace

SpriteNames::SpriteNames() : slots_(16) {}

const SpriteName* SpriteNames::Intern(std::string_view atlas, std::string_view sprite) {
  if (atlas.empty() && sprite.empty()) return nullptr;
  uint64_t hash = Hash(atlas, sprite);
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].names != nullptr; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.hash == hash && slot.names->Is(atlas, sprite)) return slot.names;
  }
  const SpriteName& added =
      names_.emplace_back(SpriteName{std::string(atlas), std::string(sprite)});
  if (names_.size() * 2 > slots_.size()) Grow();
  Place({hash, &added});
  return &added;
}

void SpriteNames::Place(Slot slot) {
  size_t mask = slots_.size() - 1;
  size_t i = slot.hash & mask;
  while (slots_[i].names != nullptr) i = (i + 1) & mask;
  slots_[i] = slot;
}

void SpriteNames::Grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.names != nullptr) Place(slot);
  }
}

}  // namespace orbit::gui
