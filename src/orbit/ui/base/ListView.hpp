#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/ui/base/ListElement.hpp"

namespace orbit {

class GOHelper;
class ListViewItem;
class TemplateSprites;

// A list of data elements, one row each, in a scroll view or any container. The rows present in
// the container when the list is bound become rows 1, 2, ...; a longer list clones the first
// row. Rows are never destroyed: an update rebinds them and switches their visibility. A list
// whose object is gone (its tree destroyed) or was never bound ignores every update.
class ListView {
 public:
  // Makes one row, already holding what it needs of its screen (ItemClass<Row>(screen)).
  using ItemClass = std::function<std::unique_ptr<ListViewItem>()>;

  ListView();
  ListView(ListView&&) noexcept;
  ListView& operator=(ListView&&) noexcept;
  ~ListView();

  // Binds the list to its object; its rows are made by rowClass.
  void init(GOHelper& helper, gui::GameObject root, ItemClass rowClass);

  // Shows the whole list: the n-th element in row n, then hides the rows past the last one
  // shown. A list of pointers stops at the first null (a gap). An absent list changes nothing.
  template <class Range>
  void update(const Range& elements) {
    if (gameObject.IsNil()) return;
    // Rows for every element at once (a list of pointers may stop short at a gap: room only).
    if constexpr (requires { elements.size(); }) Reserve(elements.size());
    int before = static_cast<int>(itemArr.size());
    int shown =
        ForEachElement(elements, [this](int n, const ListElement& e) { return ShowRow(n, e); });
    HideRows(shown + 1, before);
  }
  template <class Range>
  void update(const Range* elements) {
    if (elements != nullptr) update(*elements);
  }
  // One row: an absent element hides it.
  template <class T>
  void update(const T* element, int position) {
    if (element == nullptr) {
      UpdateRow(position, nullptr);
    } else {
      ListElement e = ListElement::Of(*element);
      UpdateRow(position, &e);
    }
  }

  // The row at a position (from 1), made (with any rows before it) when missing; null when the
  // list has no row to clone.
  ListViewItem* getItem(int position);
  void SetActive(bool shown);

  gui::GameObject gameObject;
  gui::GameObject itemTemplate;
  ItemClass itemClass;
  std::vector<std::unique_ptr<ListViewItem>> itemArr;

 private:
  std::shared_ptr<TemplateSprites> templateSprites_;  // shared with every row
  // Room for that many rows and their objects in the container.
  void Reserve(size_t rows);
  bool ShowRow(int position, const ListElement& element);
  void HideRows(int from, int through);
  void UpdateRow(int position, const ListElement* element);
  std::unique_ptr<ListViewItem> MakeRow(gui::GameObject object, int position);

  GOHelper* helper_ = nullptr;
};

}  // namespace orbit
