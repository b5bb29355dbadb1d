/*
 * Records the atlas and sprite of each image in a template tree under its path of object names,
 * and finds a record again by rebuilding that path from a row's image upwards.
 */
#include "orbit/ui/base/TemplateSprites.hpp"

#include "orbit/platform/gui/Image.hpp"

namespace orbit {

void TemplateSprites::Capture(gui::GameObject templateRoot) {
  sprites_.clear();
  if (!templateRoot.IsNil()) Walk(templateRoot, "");
}

void TemplateSprites::Walk(gui::GameObject object, const std::string& path) {
  if (auto image = object.Get<gui::Image>(); !image.IsNil()) {
    sprites_.push_back({path, std::string(image.Atlas()), std::string(image.Sprite())});
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    gui::GameObject child = object.Child(i);
    std::string name(child.Name());
    Walk(child, path.empty() ? name : path + "|" + name);
  }
}

const TemplateSprites::Sprite* TemplateSprites::Find(gui::GameObject row,
                                                     gui::GameObject image) const {
  std::string path;
  for (gui::GameObject at = image; at != row; at = at.Parent()) {
    if (at.IsNil()) return nullptr;  // not below the row
    // Names are put in front while climbing: "Icon", then "Info|Icon", the form Walk stored.
    path = path.empty() ? std::string(at.Name()) : std::string(at.Name()) + "|" + path;
  }
  for (const Sprite& sprite : sprites_) {
    // Siblings with equal names share a path, and the first one walked wins.
    if (sprite.path == path) return &sprite;
  }
  return nullptr;
}

}  // namespace orbit
