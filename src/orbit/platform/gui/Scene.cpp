/*
 * Stores the widget tree in numbered slots and tells the controllers bound to it when their
 * objects appear, hide or go away. Parents and children refer to each other by slot index, while
 * callers hold handles whose generation must match the slot's. Changes to the tree go through Link
 * and Unlink, which also keep two derived values up to date: the count of controllers in each
 * subtree and the shape numbers. Destroy and SyncBehaviours first collect handles to the bound
 * objects, then call the controllers, and look each handle up again because a callback may change
 * the tree.
 */
#include "orbit/platform/gui/Scene.hpp"

#include <algorithm>
#include <string>

#include "orbit/platform/gui/ScreenBehaviour.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit::gui {

std::vector<GameObject> Scene::AllObjects() const {
  std::vector<GameObject> all;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live) all.push_back(HandleOf(i));
  }
  return all;
}

// Takes the slot freed last, or appends one. Nodes live in fixed blocks, so references to them
// survive the growth of slots_. A new block is added when the index reaches a multiple of
// kBlockSize, which makes the last block the right one for an appended slot. Reused nodes were
// reset by FreeSubtree.
uint32_t Scene::Allocate() {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    if (index % kBlockSize == 0) blocks_.push_back(std::make_unique<WidgetNode[]>(kBlockSize));
    slots_.push_back({&blocks_.back()[index % kBlockSize], 1, false});
  }
  slots_[index].live = true;
  return index;
}

GameObject Scene::Create(std::string_view name, GameObject parent) {
  uint32_t index = Allocate();
  slots_[index].node->name = std::string(name);
  if (parent.Node() != nullptr) Link(index, parent.Index());
  return HandleOf(index);
}

// Appends the object as the last child. It must have no parent yet, or the old parent would still
// list it. A subtree with three bound objects adds 3 to each object above.
void Scene::Link(uint32_t index, uint32_t parent) {
  WidgetNode& node = *slots_[index].node;
  node.parent = parent;
  Reshape(parent);
  slots_[parent].node->children.push_back(index);
  AddBehaviourCount(parent, node.behavioursBelow);
}

void Scene::Unlink(uint32_t index) {
  WidgetNode& node = *slots_[index].node;
  if (node.parent == kNoNode) return;
  // Widened before the sign changes: negating the unsigned count 2 would wrap to 4294967294
  // instead of giving -2. The count and shapes are updated while node.parent still leads upward.
  AddBehaviourCount(node.parent, -static_cast<int64_t>(node.behavioursBelow));
  Reshape(node.parent);
  auto& siblings = slots_[node.parent].node->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), index));
  node.parent = kNoNode;
}

void Scene::AddBehaviourCount(uint32_t from, int64_t delta) {
  if (delta == 0) return;
  for (uint32_t i = from; i != kNoNode; i = slots_[i].node->parent) {
    slots_[i].node->behavioursBelow =
        static_cast<uint32_t>(slots_[i].node->behavioursBelow + delta);
  }
}

void Scene::Reshape(uint32_t from) {
  // Above an object of shape 0 every object has shape 0: the walk stops at the first one.
  for (uint32_t i = from; i != kNoNode && slots_[i].node->shape != 0; i = slots_[i].node->parent) {
    slots_[i].node->shape = 0;
  }
}

void Scene::SetName(GameObject object, std::string_view name) {
  WidgetNode* node = object.Node();
  if (node == nullptr) return;
  node->name = std::string(name);
  Reshape(object.Index());
}

// The others keep their order: with a, b, c, moving c first gives c, a, b, and moving a last gives
// b, c, a. Roots have no sibling list and are left alone.
void Scene::MoveAmongSiblings(GameObject object, bool first) {
  WidgetNode* node = object.Node();
  if (node == nullptr || node->parent == kNoNode) return;
  auto& siblings = slots_[node->parent].node->children;
  auto it = std::find(siblings.begin(), siblings.end(), object.Index());
  if (first) {
    std::rotate(siblings.begin(), it, it + 1);
  } else {
    std::rotate(it, it + 1, siblings.end());
  }
  Reshape(node->parent);
}

// An object counts as part of its own subtree, which is how SetParent refuses to put an object
// under itself.
bool Scene::IsInSubtree(uint32_t index, uint32_t root) const {
  for (uint32_t i = index; i != kNoNode; i = slots_[i].node->parent) {
    if (i == root) return true;
  }
  return false;
}

// Fills sources and copies in step, so the object at a position in one was cloned to the slot at
// the same position in the other. Clone relies on this.
uint32_t Scene::CloneSubtree(uint32_t source, uint32_t parent, std::vector<uint32_t>& sources,
                             std::vector<uint32_t>& copies) {
  uint32_t copy = Allocate();
  WidgetNode& to = *slots_[copy].node;  // a fresh object: every field as default
  WidgetNode& from = *slots_[source].node;
  // What a clone takes: the object's own state and components, not its place in the tree, its
  // controller or the listeners added at run time (set aside while the component is copied, so
  // they are neither copied nor freed).
  to.activeSelf = from.activeSelf;
  to.layer = from.layer;
  to.name = from.name;
  to.localPosition = from.localPosition;
  to.shape = from.shape;
  std::apply(
      [&](auto... slot) {
        auto copyOne = [&](auto member) {
          auto* state = ComponentIn(from.*member);
          if constexpr (InteractiveState<std::remove_pointer_t<decltype(state)>>) {
            if (state != nullptr && !state->listeners.empty()) {
              auto listeners = std::move(state->listeners);
              state->listeners.clear();
              to.*member = from.*member;
              state->listeners = std::move(listeners);
              return;
            }
          }
          if (state != nullptr) to.*member = from.*member;
        };
        (copyOne(slot), ...);
      },
      kComponentSlots);
  to.children.reserve(from.children.size());
  // The copied state may say running; a clone's timer begins stopped.
  if (to.timer) to.timer->running = false;
  sources.push_back(source);
  copies.push_back(copy);
  // A copy joins the copy of its parent as the original joined it: no shape changes, and the
  // copies have no controllers to count.
  if (parent != kNoNode) {
    to.parent = parent;
    slots_[parent].node->children.push_back(copy);
  }
  // Children are read by position: cloning allocates slots but never touches the source.
  for (size_t i = 0; i < slots_[source].node->children.size(); ++i) {
    CloneSubtree(slots_[source].node->children[i], copy, sources, copies);
  }
  return copy;
}

GameObject Scene::Clone(GameObject original) {
  if (original.Node() == nullptr) return {};
  // The scene's own lists, kept for the next clone (cloning calls nothing that clones).
  std::vector<uint32_t>& sources = cloneSources_;
  std::vector<uint32_t>& copies = cloneCopies_;
  sources.clear();
  copies.clear();
  // The copy is built detached and linked at the end, so the original's parent gains its new child
  // only once the clone is complete.
  uint32_t copy = CloneSubtree(original.Index(), kNoNode, sources, copies);
  // A scroll view inside the clone points at the clone's own content area.
  for (uint32_t c : copies) {
    WidgetNode& node = *slots_[c].node;
    if (!node.scrollRect) continue;
    GameObject content = node.scrollRect->content;
    if (content.Node() == nullptr) continue;
    // With sources 4, 7, 9 and copies 12, 13, 14, a content at 9 becomes 14. A content outside the
    // cloned subtree is not found and stays shared with the original.
    auto it = std::find(sources.begin(), sources.end(), content.Index());
    if (it != sources.end()) node.scrollRect->content = HandleOf(copies[it - sources.begin()]);
  }
  uint32_t parent = original.Node()->parent;
  if (parent != kNoNode) Link(copy, parent);
  return HandleOf(copy);
}

// Lists bound objects parents first and siblings in order; children are pushed in reverse because
// the stack gives back the last one first. A count of 0 skips a whole subtree. The shared stack is
// free again before any callback runs.
void Scene::BehavioursIn(uint32_t root, std::vector<GameObject>& found) {
  found.clear();
  walkStack_.assign(1, root);
  while (!walkStack_.empty()) {
    uint32_t i = walkStack_.back();
    walkStack_.pop_back();
    const WidgetNode& node = *slots_[i].node;
    if (node.behavioursBelow == 0) continue;
    if (node.behaviour != nullptr) found.push_back(HandleOf(i));
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
      walkStack_.push_back(*it);
    }
  }
}

// Borrows one list per level of nested walks. A callback that destroys or hides something starts
// another walk while the outer one is still reading its list, so the inner walk takes the next
// list. The destructor gives the level back, and the list's memory is reused.
class Scene::WalkList {
 public:
  explicit WalkList(Scene& scene) : scene_(scene) {
    if (scene.walkDepth_ == scene.walkLists_.size()) scene.walkLists_.emplace_back();
    list_ = &scene.walkLists_[scene.walkDepth_++];
  }
  ~WalkList() { --scene_.walkDepth_; }
  WalkList(const WalkList&) = delete;
  WalkList& operator=(const WalkList&) = delete;
  std::vector<GameObject>& List() { return *list_; }

 private:
  Scene& scene_;
  std::vector<GameObject>* list_;
};

// Callbacks run while the tree is still whole, and slots are freed afterwards. The enabled flag is
// cleared before OnDisable, so a nested call does not see the controller as enabled and notify it
// again.
void Scene::Destroy(GameObject object) {
  if (object.Node() == nullptr) return;
  WalkList walk(*this);
  BehavioursIn(object.Index(), walk.List());
  for (GameObject bound : walk.List()) {
    WidgetNode* node = bound.Node();
    if (node == nullptr || node->behaviour == nullptr) continue;
    ScreenBehaviour* behaviour = node->behaviour;
    if (node->behaviourEnabled) {
      node->behaviourEnabled = false;
      behaviour->OnDisable();
    }
    behaviour->OnDestroy();
    // OnDestroy may have destroyed the object or bound another controller; the count is taken back
    // only if this binding still stands.
    if ((node = bound.Node()) != nullptr && node->behaviour == behaviour) {
      node->behaviour = nullptr;
      --behaviour->boundObjects_;
      AddBehaviourCount(bound.Index(), -1);
    }
  }
  if (object.Node() == nullptr) return;  // a callback destroyed it already
  Unlink(object.Index());
  FreeSubtree(object.Index());
}

// The caller unlinks the top object first, as its parent's list is not touched here. Raising the
// generation makes old handles nil: one made for generation 1 no longer resolves once the slot is
// at 2, even after reuse.
void Scene::FreeSubtree(uint32_t index) {
  ChildList children = std::move(slots_[index].node->children);
  for (uint32_t child : children) FreeSubtree(child);
  *slots_[index].node = WidgetNode();
  slots_[index].live = false;
  ++slots_[index].generation;
  free_.push_back(index);
}

void Scene::SetParent(GameObject object, GameObject parent) {
  if (object.Node() == nullptr) return;
  if (parent.Node() != nullptr && IsInSubtree(parent.Index(), object.Index())) {
    log_.Print("SetParent refused: " + std::string(object.Name()) + " would hold itself");
    return;
  }
  Unlink(object.Index());
  if (parent.Node() != nullptr) Link(object.Index(), parent.Index());
  // New ancestors can change whether the subtree is visible, so its controllers are brought into
  // line.
  if (object.Node()->behavioursBelow > 0) SyncBehaviours(object);
}

bool Scene::ActiveInHierarchy(GameObject object) const {
  if (object.Node() == nullptr) return false;
  for (uint32_t i = object.Index(); i != kNoNode; i = slots_[i].node->parent) {
    if (!slots_[i].node->activeSelf) return false;
  }
  return true;
}

void Scene::SetActive(GameObject object, bool active) {
  WidgetNode* node = object.Node();
  if (node == nullptr || node->activeSelf == active) return;
  node->activeSelf = active;
  if (node->behavioursBelow > 0) SyncBehaviours(object);
}

void Scene::SyncBehaviours(GameObject root) {
  // Callbacks may change the tree; every step re-reads the node through its handle.
  WalkList walk(*this);
  BehavioursIn(root.Index(), walk.List());
  for (GameObject bound : walk.List()) {
    WidgetNode* node = bound.Node();
    if (node == nullptr || node->behaviour == nullptr) continue;
    ScreenBehaviour* behaviour = node->behaviour;
    // Worked out for each object in turn, since an earlier callback may have hidden or shown it.
    bool visible = ActiveInHierarchy(bound);
    if (visible && !node->behaviourEnabled) {
      node->behaviourEnabled = true;
      behaviour->OnEnable();
      // OnEnable may have hidden or destroyed the object, in which case Start waits or is dropped.
      // Start runs once per binding: hiding and showing again gives OnDisable and OnEnable without
      // a second Start.
      node = bound.Node();
      if (node != nullptr && node->behaviourEnabled && !node->behaviourStarted) {
        node->behaviourStarted = true;
        behaviour->Start();
      }
    } else if (!visible && node->behaviourEnabled) {
      node->behaviourEnabled = false;
      behaviour->OnDisable();
    }
  }
}

void Scene::Bind(GameObject object, ScreenBehaviour& behaviour) {
  WidgetNode* node = object.Node();
  if (node == nullptr) return;
  if (node->behaviour == nullptr) AddBehaviourCount(object.Index(), 1);
  // A controller this one replaces stays counted: a count too high only costs a walk.
  if (node->behaviour != &behaviour) ++behaviour.boundObjects_;
  node->behaviour = &behaviour;
  node->behaviourEnabled = node->behaviourStarted = false;
  behaviour.Awake(object);
  // Awake runs even on a hidden object; OnEnable and Start wait until it is visible. If Awake
  // destroyed the object, this test is false and nothing more happens.
  if (ActiveInHierarchy(object)) SyncBehaviours(object);
}

// Lets go of the controller without calling it. The scan covers all slots, so a bound count of 0
// skips it.
void Scene::Unbind(ScreenBehaviour& behaviour) {
  if (behaviour.boundObjects_ == 0) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].live && slots_[i].node->behaviour == &behaviour) {
      slots_[i].node->behaviour = nullptr;
      --behaviour.boundObjects_;
      AddBehaviourCount(i, -1);
    }
  }
}

ScreenBehaviour* Scene::NearestBehaviour(GameObject object) const {
  if (object.Node() == nullptr) return nullptr;
  for (uint32_t i = object.Index(); i != kNoNode; i = slots_[i].node->parent) {
    if (slots_[i].node->behaviour != nullptr) return slots_[i].node->behaviour;
  }
  return nullptr;
}

// Only the nearest controller, starting at the object itself, is asked. If it declines the
// handler, the call is logged and not passed further up.
void Scene::HostCall(GameObject from, std::string_view handler, const WidgetValue& value) {
  ScreenBehaviour* behaviour = NearestBehaviour(from);
  if (behaviour == nullptr || !behaviour->OnHostCall(handler, value)) {
    log_.Print("handler " + std::string(handler) + " doesn't exist");
  }
}

}  // namespace orbit::gui
