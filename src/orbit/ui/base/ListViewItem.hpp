#pragma once

#include <memory>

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
  // (A table kept while the row lives, or one made for the call: GOHelper::ParseTable.)
  template <class Row>
  void Init(const Layout<Row>& layout) {
    helper->ParseTable(layout, gameObject, static_cast<Row&>(*this));
  }
  template <class Row>
  void Init(Layout<Row>&& layout) {
    helper->ParseTable(std::move(layout), gameObject, static_cast<Row&>(*this));
  }
  virtual void createUI() {}
  virtual void setData(const ListElement& element) { (void)element; }
  virtual void SetActive(bool shown) { gameObject.SetActive(shown); }

  // Shows the sprite the row template had at this image's place when the list was bound (a
  // row with nothing of its own to show, such as a head id of 0); nothing without one.
  void ShowTemplateSprite(UIImage& image) const;

  int index = 0;
  gui::GameObject gameObject;
  GOHelper* helper = nullptr;
  std::shared_ptr<const TemplateSprites> templateSprites;
};

// A row that shows elements of one type (elements of another type are ignored), and the
// screen whose list it is rows of, typed: ListViewItemOf<ShopGoodsRow, UIShop> is made with the
// shop and reads it as screen_. Without a screen type, a row that needs none.
template <class T, class Screen = void>
class ListViewItemOf;

template <class T>
class ListViewItemOf<T, void> : public ListViewItem {
 public:
  virtual void setData(const T& element) = 0;
  void setData(const ListElement& element) final {
    if (const T* typed = element.Get<T>()) setData(*typed);
  }
};

template <class T, class Screen>
class ListViewItemOf : public ListViewItemOf<T, void> {
 public:
  explicit ListViewItemOf(Screen& screen) : screen_(screen) {}

 protected:
  Screen& screen_;
};

// The item class of a "List" entry, each row made for the screen that binds the list:
// Bind(&UIShop::list, "List", ItemClass<UIShopItem>(*this)).
template <class Row, class Screen>
ListView::ItemClass ItemClass(Screen& screen) {
  return [&screen]() -> std::unique_ptr<ListViewItem> { return std::make_unique<Row>(screen); };
}

// The item class of rows that need no screen.
template <class Row>
ListView::ItemClass ItemClass() {
  return []() -> std::unique_ptr<ListViewItem> { return std::make_unique<Row>(); };
}

}  // namespace orbit
