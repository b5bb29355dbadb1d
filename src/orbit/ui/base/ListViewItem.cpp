#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit {

void ListViewItem::init(gui::GameObject object, int position) {
  gameObject = object;
  index = position;
  createUI();
}

}  // namespace orbit
