/*
 * Binds a container's children as rows and grows the list by cloning the first child. init must
 * run first, since it sets the template, row class and helper that later rows are made from.
 * Updates reach rows through getItem, which creates missing ones, then set their data or
 * visibility.
 */
#include "orbit/ui/base/ListView.hpp"

#include "orbit/platform/gui/ScrollRect.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/ui/base/ListViewItem.hpp"
#include "orbit/ui/base/TemplateSprites.hpp"

namespace orbit {

ListView::ListView() = default;
ListView::ListView(ListView&&) noexcept = default;
ListView& ListView::operator=(ListView&&) noexcept = default;
ListView::~ListView() = default;

void ListView::init(GOHelper& helper, gui::GameObject root, ItemClass rowClass) {
  helper_ = &helper;
  gameObject = root;
  itemClass = std::move(rowClass);
  itemArr.clear();
  gui::GameObject container = root.Get<gui::ScrollRect>().Content();
  if (container.IsNil()) container = root.Child(0);
  itemTemplate = container.Child(0);
  // Captured before any row is made: MakeRow shares the capture with each row, and row 1 is built
  // on the template object itself.
  templateSprites_ = std::make_shared<TemplateSprites>();
  templateSprites_->Capture(itemTemplate);
  for (size_t i = 0; i < container.ChildCount(); ++i) {
    auto row = MakeRow(container.Child(i), static_cast<int>(itemArr.size()) + 1);
    if (row == nullptr) return;
    row->SetActive(false);
    itemArr.push_back(std::move(row));
  }
}

std::unique_ptr<ListViewItem> ListView::MakeRow(gui::GameObject object, int position) {
  if (!itemClass) return nullptr;
  std::unique_ptr<ListViewItem> row = itemClass();
  // Set before init, because the row's layout binding goes through the helper.
  row->helper = helper_;
  row->templateSprites = templateSprites_;
  row->init(object, position);
  return row;
}

ListViewItem* ListView::getItem(int position) {
  if (position < 1) return nullptr;
  // With 2 rows, a request for 5 makes 3, 4 and 5 in turn; 3 and 4 are hidden, and the caller
  // decides the visibility of 5.
  while (static_cast<int>(itemArr.size()) < position) {
    if (itemTemplate.IsNil() || !itemClass) {
      if (helper_ != nullptr) helper_->GetLog().Print("ListView has no row to clone");
      return nullptr;
    }
    int next = static_cast<int>(itemArr.size()) + 1;
    auto row = MakeRow(gui::Instantiate(itemTemplate), next);
    // Rows skipped over by a request further ahead wait hidden.
    if (next < position) row->SetActive(false);
    itemArr.push_back(std::move(row));
  }
  return itemArr[position - 1].get();
}

void ListView::Reserve(size_t rows) {
  if (rows <= itemArr.size() || itemTemplate.IsNil()) return;
  itemArr.reserve(rows);
  // The clones join the template's parent, after the rows bound at init.
  gui::GameObject container = itemTemplate.Parent();
  size_t children = container.ChildCount();
  // Counts children that are not rows, without letting the unsigned subtraction wrap: 10 children
  // with 4 rows leave 6, so reserving 20 rows asks for 26.
  size_t others = children > itemArr.size() ? children - itemArr.size() : 0;
  container.ReserveChildren(others + rows);
}

bool ListView::ShowRow(int position, const ListElement& element) {
  ListViewItem* row = getItem(position);
  if (row == nullptr) return false;
  row->SetActive(true);
  row->setData(element);
  return true;
}

void ListView::HideRows(int from, int through) {
  // Having shown 3 of 5 rows, update hides 4 and 5; an empty range does nothing.
  for (int i = from; i <= through && i <= static_cast<int>(itemArr.size()); ++i) {
    itemArr[i - 1]->SetActive(false);
  }
}

void ListView::UpdateRow(int position, const ListElement* element) {
  if (gameObject.IsNil()) return;
  if (element != nullptr) {
    ShowRow(position, *element);
  } else if (ListViewItem* row = getItem(position)) {
    row->SetActive(false);
  }
}

void ListView::SetActive(bool shown) {
  gameObject.SetActive(shown);
}

}  // namespace orbit
