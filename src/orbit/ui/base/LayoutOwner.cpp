/*
 * Tracks whether an owner still exists, using a per-thread slot table and numbered handles.
 * LifeHandle claims a slot on first use, the destructor advances that slot's generation and frees
 * it, and Life::Owner compares generations before giving the pointer back. The calls for one owner
 * must stay on one thread, because each thread has its own table.
 */
#include "orbit/ui/base/LayoutOwner.hpp"

#include <vector>

namespace orbit {

namespace {

struct LifeSlot {
  LayoutOwner* owner = nullptr;
  uint32_t generation = 1;
};

struct Lives {
  std::vector<LifeSlot> slots;
  std::vector<uint32_t> free;
};

// Never destroyed: an owner that outlives the thread's other objects still ends its life here.
Lives& ThreadLives() {
  thread_local Lives* lives = new Lives;
  return *lives;
}

}  // namespace

LayoutOwner* LayoutOwner::Life::Owner() const {
  const Lives& lives = ThreadLives();
  if (generation_ == 0 || slot_ >= lives.slots.size()) return nullptr;
  const LifeSlot& slot = lives.slots[slot_];
  // A handle taken at generation 1 stops matching once the slot moves to 2, even if a new owner
  // now occupies it.
  return slot.generation == generation_ ? slot.owner : nullptr;
}

LayoutOwner::Life LayoutOwner::LifeHandle() const {
  if (life_.generation_ != 0) return life_;
  Lives& lives = ThreadLives();
  uint32_t slot;
  if (!lives.free.empty()) {
    slot = lives.free.back();
    lives.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(lives.slots.size());
    lives.slots.emplace_back();
  }
  lives.slots[slot].owner = const_cast<LayoutOwner*>(this);
  life_ = Life(slot, lives.slots[slot].generation);
  return life_;
}

LayoutOwner::~LayoutOwner() {
  if (life_.generation_ == 0) return;
  Lives& lives = ThreadLives();
  LifeSlot& slot = lives.slots[life_.slot_];
  slot.owner = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 is no owner's
  lives.free.push_back(life_.slot_);
}

}  // namespace orbit
