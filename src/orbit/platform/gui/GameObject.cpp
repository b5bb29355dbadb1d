/*
 * Reads and changes objects of a widget tree through handles that store a table and a slot index,
 * not a node pointer. Reads, position writes and child reservation look the node up on each call
 * and fall back to an empty, zero or nil result when it is gone. Names, activity, parenting,
 * sibling order, cloning and destruction are passed to the scene that owns the tree.
 */
#include "orbit/platform/gui/GameObject.hpp"

#include <algorithm>

#include "orbit/platform/gui/Scene.hpp"

namespace orbit::gui {

Scene* GameObject::GetScene() const {
  return static_cast<Scene*>(table_);
}

// A nil handle, which has no table, does not count as destroyed.
bool GameObject::IsDestroyed() const {
  return table_ != nullptr && Node() == nullptr;
}

std::string_view GameObject::Name() const {
  WidgetNode* node = Node();
  return node == nullptr ? std::string_view() : std::string_view(node->name);
}

void GameObject::SetName(std::string_view name) {
  if (GetScene() != nullptr) GetScene()->SetName(*this, name);
}

bool GameObject::ActiveSelf() const {
  WidgetNode* node = Node();
  return node != nullptr && node->activeSelf;
}

bool GameObject::ActiveInHierarchy() const {
  return GetScene() != nullptr && GetScene()->ActiveInHierarchy(*this);
}

void GameObject::SetActive(bool active) {
  if (GetScene() != nullptr) GetScene()->SetActive(*this, active);
}

// A root and a destroyed object both give a nil handle, which ends upward walks such as Position.
GameObject GameObject::Parent() const {
  WidgetNode* node = Node();
  return node == nullptr || node->parent == kNoNode ? GameObject()
                                                    : GetScene()->HandleOf(node->parent);
}

size_t GameObject::ChildCount() const {
  WidgetNode* node = Node();
  return node == nullptr ? 0 : node->children.size();
}

void GameObject::ReserveChildren(size_t count) const {
  if (WidgetNode* node = Node()) node->children.reserve(count);
}

GameObject GameObject::Child(size_t index) const {
  WidgetNode* node = Node();
  if (node == nullptr || index >= node->children.size()) return {};
  return GetScene()->HandleOf(node->children[index]);
}

// Among children with equal names the first in child order wins; hidden ones count too.
GameObject GameObject::FindDirectChild(std::string_view name) const {
  WidgetNode* node = Node();
  if (node == nullptr) return {};
  for (uint32_t child : node->children) {
    GameObject handle = GetScene()->HandleOf(child);
    if (handle.Name() == name) return handle;
  }
  return {};
}

void GameObject::SetParent(GameObject parent) {
  if (GetScene() != nullptr) GetScene()->SetParent(*this, parent);
}

Vec3 GameObject::LocalPosition() const {
  WidgetNode* node = Node();
  return node == nullptr ? Vec3{} : node->localPosition;
}

void GameObject::SetLocalPosition(Vec3 position) {
  if (WidgetNode* node = Node()) node->localPosition = position;
}

// Adds local offsets up to the root, without rotation or scale: (1,2,0) under a root at (10,0,0)
// gives (11,2,0).
Vec3 GameObject::Position() const {
  Vec3 world;
  for (GameObject at = *this; at.Node() != nullptr; at = at.Parent()) {
    world = world + at.Node()->localPosition;
  }
  return world;
}

// The inverse of Position: world (11,2,0) under a parent at (10,0,0) stores (1,2,0). A root's nil
// parent adds no offset.
void GameObject::SetPosition(Vec3 position) {
  if (WidgetNode* node = Node()) node->localPosition = position - Parent().Position();
}

// Children hold slot indices, so the search compares index_; a root or destroyed object gives -1.
int GameObject::SiblingIndex() const {
  WidgetNode* node = Node();
  if (node == nullptr || node->parent == kNoNode) return -1;
  const auto& siblings = GetScene()->HandleOf(node->parent).Node()->children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), index_) - siblings.begin());
}

void GameObject::SetAsFirstSibling() {
  if (GetScene() != nullptr) GetScene()->MoveAmongSiblings(*this, true);
}

void GameObject::SetAsLastSibling() {
  if (GetScene() != nullptr) GetScene()->MoveAmongSiblings(*this, false);
}

int GameObject::Layer() const {
  WidgetNode* node = Node();
  return node == nullptr ? 0 : node->layer;
}

bool GameObject::Has(ComponentKind kind) const {
  WidgetNode* node = Node();
  return node != nullptr &&
         VisitComponent(*node, kind, [](const auto& slot) { return slot.has_value(); });
}

GameObject Instantiate(GameObject original) {
  return original.GetScene() == nullptr ? GameObject() : original.GetScene()->Clone(original);
}

// Only the scene is checked here, so a handle whose object is already gone still reaches
// Scene::Destroy.
void Destroy(GameObject object) {
  if (object.GetScene() != nullptr) object.GetScene()->Destroy(object);
}

}  // namespace orbit::gui
