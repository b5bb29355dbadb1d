/*
 * Stores a row's object and position before createUI uses them, and restores an image's template
 * sprite by its place below the row.
 */
#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit {

void ListViewItem::init(gui::GameObject object, int position) {
  gameObject = object;
  index = position;
  createUI();
}

void ListViewItem::ShowTemplateSprite(UIImage& image) const {
  if (templateSprites == nullptr) return;
  if (const TemplateSprites::Sprite* own = templateSprites->Find(gameObject, image.GetImageObj())) {
    image.SetSprite(own->atlas, own->sprite);
  }
}

}  // namespace orbit
