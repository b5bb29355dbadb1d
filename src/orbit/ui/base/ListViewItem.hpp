#pragma once

#include <memory>
#include <typeinfo>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/GOHelper.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"
#include "orbit/ui/base/ListElement.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/TemplateSprites.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

// The base of every list row.
class ListViewItem : public LayoutOwner {
 public:
  virtual ~ListViewItem() = default;

  // Stores the row's object and position, then binds the row (createUI).
  virtual void init(gui::GameObject object, int position);
  // Binds a layout table on the row's object with the row as owner.
  template <class Row>
  void Init(const Layout<Row>& layout) {
    helper->ParseTable(layout, gameObject, static_cast<Row&>(*this));
  }
  virtual void createUI() {}
  virtual void setData(const ListElement& element) { (void)element; }
  virtual void SetActive(bool shown) { gameObject.SetActive(shown); }

  // The list's owner, as the controller type that made the list; another type (or none)
  // throws std::bad_cast instead of handing out a wrong object.
  template <class T>
  T& OwnerAs() const {
    if (owner == nullptr) throw std::bad_cast();
    return dynamic_cast<T&>(*owner);
  }

  // Shows the sprite the row template had at this image's place when the list was bound (a
  // row with nothing of its own to show, such as a head id of 0); nothing without one.
  void ShowTemplateSprite(UIImage& image) const;

  int index = 0;
  gui::GameObject gameObject;
  LayoutOwner* owner = nullptr;
  GOHelper* helper = nullptr;
  std::shared_ptr<const TemplateSprites> templateSprites;
};

// A row that shows elements of one type; elements of another type are ignored.
template <class T>
class ListViewItemOf : public ListViewItem {
 public:
  virtual void setData(const T& element) = 0;
  void setData(const ListElement& element) final {
    if (const T* typed = element.Get<T>()) setData(*typed);
  }
};

template <class Row>
std::unique_ptr<ListViewItem> MakeListViewItem() {
  return std::make_unique<Row>();
}

// The item class of a "List" entry: Bind(&UIShop::list, "List", ItemClass<UIShopItem>).
template <class Row>
inline constexpr ListView::ItemClass ItemClass = &MakeListViewItem<Row>;

}  // namespace orbit
