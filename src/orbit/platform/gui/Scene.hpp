#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/SlotTable.hpp"
#include "orbit/platform/gui/SpriteNames.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit {
class Clock;
class Log;
}  // namespace orbit

namespace orbit::gui {

class ScreenBehaviour;

// The retained widget tree: owns every object, hands out generation-checked handles, and tells
// bound controllers when their objects become visible, hidden or destroyed.
class Scene final : public SlotTable {
 public:
  Scene(Log& log, const Clock& clock) : log_(log), clock_(clock) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active object, the last child of the parent (a root when the parent is absent).
  GameObject Create(std::string_view name, GameObject parent = {});
  GameObject Clone(GameObject original);
  void Destroy(GameObject object);
  void SetParent(GameObject object, GameObject parent);
  void SetName(GameObject object, std::string_view name);
  // Moves an object first (or last) among its siblings.
  void MoveAmongSiblings(GameObject object, bool first);
  void SetActive(GameObject object, bool active);
  bool ActiveInHierarchy(GameObject object) const;

  // Binds a controller to an object: Awake now, then OnEnable and Start once it is visible.
  void Bind(GameObject object, ScreenBehaviour& behaviour);
  // Forgets a controller wherever it is bound, without calling it.
  void Unbind(ScreenBehaviour& behaviour);
  // The controller bound at or nearest above the object, or null.
  ScreenBehaviour* NearestBehaviour(GameObject object) const;
  // A control's prefab-wired handler: the nearest controller above it handles it.
  void HostCall(GameObject from, std::string_view handler, const WidgetValue& value);

  GameObject HandleOf(uint32_t index) const {
    if (index >= slots_.size() || !slots_[index].live) return {};
    return GameObject(const_cast<Scene*>(this), index, slots_[index].generation);
  }
  // The node of a live slot (a live object's parent and children are live); for walks that
  // read the tree without a handle per step.
  const WidgetNode& NodeAt(uint32_t index) const { return *slots_[index].node; }
  size_t LiveObjects() const { return slots_.size() - free_.size(); }
  // Objects the scene holds storage for: the live ones and the freed ones kept for reuse.
  size_t ObjectCapacity() const { return slots_.size(); }
  // Every live object, in slot order (for host ticks over timers).
  std::vector<GameObject> AllObjects() const;

  // The names of the sprites its images show.
  SpriteNames& Sprites() { return sprites_; }

  Log& GetLog() const { return log_; }
  const Clock& GetClock() const { return clock_; }

 private:
  uint32_t Allocate();
  uint32_t CloneSubtree(uint32_t source, uint32_t parent, std::vector<uint32_t>& sources,
                        std::vector<uint32_t>& copies);
  void FreeSubtree(uint32_t index);
  void Unlink(uint32_t index);
  void Link(uint32_t index, uint32_t parent);
  void AddBehaviourCount(uint32_t from, int64_t delta);
  // The subtree at `from` changed: it and every object above it lose their prefab shape.
  void Reshape(uint32_t from);
  // The bound objects at and below root, in tree order, into `found` (cleared first).
  void BehavioursIn(uint32_t root, std::vector<GameObject>& found);
  void SyncBehaviours(GameObject root);
  // A list for one walk over bound objects, kept for the next walk at its nesting level (a
  // behaviour's callback may walk again), so showing and hiding a screen allocates nothing.
  class WalkList;
  bool IsInSubtree(uint32_t index, uint32_t root) const;

  Log& log_;
  const Clock& clock_;
  SpriteNames sprites_;  // before the nodes, which point into it, so it outlives them
  std::vector<uint32_t> free_;
  std::deque<std::vector<GameObject>> walkLists_;  // a deque: a nested walk's list leaves the
  size_t walkDepth_ = 0;                           // outer one's in place
  std::vector<uint32_t> walkStack_;                // BehavioursIn's own, which calls nothing
  std::vector<uint32_t> cloneSources_;             // Clone's own: each source object and its
  std::vector<uint32_t> cloneCopies_;              // copy, by position
  // Nodes in blocks, so objects made together (a row and its widgets) sit together in memory.
  static constexpr size_t kBlockSize = 64;
  std::vector<std::unique_ptr<WidgetNode[]>> blocks_;
};

}  // namespace orbit::gui
