#pragma once

#include <memory>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/GOHelper.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"
#include "orbit/ui/base/ListElement.hpp"

namespace orbit {

// An item of a UIManager pool: a clone of the pool's template that shows one element.
class PoolItem : public LayoutOwner {
 public:
  virtual ~PoolItem() = default;

  virtual void Init() {}
  virtual void UpdateUI(const ListElement& element) { (void)element; }

  // Binds a layout table on the item's object with the item as owner.
  // (A table kept while the item lives, or one made for the call: GOHelper::ParseTable.)
  template <class Item>
  void ParseLayout(const Layout<Item>& layout) {
    helper->ParseTable(layout, gameObject, static_cast<Item&>(*this));
  }
  template <class Item>
  void ParseLayout(Layout<Item>&& layout) {
    helper->ParseTable(std::move(layout), gameObject, static_cast<Item&>(*this));
  }

  gui::GameObject gameObject;
  gui::GameObject transform;
  GOHelper* helper = nullptr;
};

// An item that shows elements of one type; elements of another type are ignored.
template <class T>
class PoolItemOf : public PoolItem {
 public:
  virtual void UpdateUI(const T& element) = 0;
  void UpdateUI(const ListElement& element) final {
    if (const T* typed = element.Get<T>()) UpdateUI(*typed);
  }
};

using PoolItemClass = std::unique_ptr<PoolItem> (*)();

template <class Item>
std::unique_ptr<PoolItem> MakePoolItem() {
  return std::make_unique<Item>();
}

// The item class of a pool: SetItemList(key, template, PoolItemClassOf<SkillItem>).
template <class Item>
inline constexpr PoolItemClass PoolItemClassOf = &MakePoolItem<Item>;

}  // namespace orbit
