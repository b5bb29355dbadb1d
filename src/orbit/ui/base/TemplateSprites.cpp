/*
 * Records the images of a template's tree, parents before children, and later finds the recorded
 * sprite for the same place in a row copied from it. Capture has to run before Find, which returns
 * null on an empty record. A pointer from Find lasts only until the next Capture refills the
 * vector.
 */
#include "orbit/ui/base/TemplateSprites.hpp"

#include "orbit/platform/gui/Image.hpp"
#include "orbit/platform/gui/WidgetNode.hpp"

namespace orbit {

namespace {

uint64_t ShapeOf(gui::GameObject object) {
  const gui::WidgetNode* node = object.Node();
  return node == nullptr ? 0 : node->shape;
}

}  // namespace

void TemplateSprites::Capture(gui::GameObject templateRoot) {
  sprites_.clear();
  if (!templateRoot.IsNil()) Walk(templateRoot, "");
}

void TemplateSprites::Walk(gui::GameObject object, const std::string& path) {
  if (auto image = object.Get<gui::Image>(); !image.IsNil()) {
    sprites_.push_back({ShapeOf(object), path, image.Atlas(), image.Sprite()});
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    gui::GameObject child = object.Child(i);
    std::string name(child.Name());
    // An "Icon" inside "Info" is stored as "Info|Icon"; the root adds no name, so a clone named
    // differently still matches.
    Walk(child, path.empty() ? name : path + "|" + name);
  }
}

const TemplateSprites::Sprite* TemplateSprites::Find(gui::GameObject row,
                                                     gui::GameObject image) const {
  if (uint64_t shape = ShapeOf(image); shape != 0) {
    for (const Sprite& sprite : sprites_) {
      if (sprite.shape == shape) return &sprite;
    }
  }
  // Builds the path from the image upwards, so each parent's name goes in front, in the form Walk
  // stored.
  std::string path;
  for (gui::GameObject at = image; at != row; at = at.Parent()) {
    if (at.IsNil()) return nullptr;  // not below the row
    path = path.empty() ? std::string(at.Name()) : std::string(at.Name()) + "|" + path;
  }
  for (const Sprite& sprite : sprites_) {
    if (sprite.path == path) return &sprite;
  }
  return nullptr;
}

}  // namespace orbit
