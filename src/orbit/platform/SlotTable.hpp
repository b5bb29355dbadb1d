#pragma once

#include <cstdint>
#include <memory>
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
    return slot.generation == generation ? slot.node.get() : nullptr;
  }

 protected:
  struct Slot {
    std::unique_ptr<WidgetNode> node;
    uint32_t generation = 1;
  };
  SlotTable() = default;
  ~SlotTable() = default;

  std::vector<Slot> slots_;
};

}  // namespace orbit::gui
