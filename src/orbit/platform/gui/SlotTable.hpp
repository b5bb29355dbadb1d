#pragma once

#include <cstdint>
#include <vector>

namespace orbit::gui {

struct WidgetNode;

// The storage behind object handles: a slot per object with a generation that changes when the
// object is destroyed, so a handle to a destroyed object finds nothing. Kept apart from the
// scene so that resolving a handle is an inline lookup.
class SlotTable {
 public:
  WidgetNode* Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    return slot.generation == generation ? slot.node : nullptr;
  }

 protected:
  // The node lives in the scene's block storage; a freed slot keeps its (reset) node for reuse
  // and moves to a new generation.
  struct Slot {
    WidgetNode* node = nullptr;
    uint32_t generation = 1;
    bool live = false;
  };
  SlotTable() = default;
  ~SlotTable() = default;

  std::vector<Slot> slots_;
};

}  // namespace orbit::gui
