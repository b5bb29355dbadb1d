#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"

namespace orbit {

// The sprites of a row template's images as its tree was built, taken when the list is bound
// and before any row shows data. A reused row (and a clone of a template that already showed
// data) can so go back to the template's own picture, not to whatever it showed last.
class TemplateSprites {
 public:
  struct Sprite {
    // Which image of the template: its prefab shape (which every copy of it keeps; 0 for none),
    // else its path below the row ("Head", "Info|Icon"; empty: the row itself).
    uint64_t shape = 0;
    std::string path;
    // Views of the scene's names of the sprite (gui::SpriteNames), which it keeps for its life.
    std::string_view atlas;
    std::string_view sprite;
  };

  void Capture(gui::GameObject templateRoot);
  // The template's sprite at the image's place below the row, if the template had an image
  // there.
  const Sprite* Find(gui::GameObject row, gui::GameObject image) const;

 private:
  void Walk(gui::GameObject object, const std::string& path);

  std::vector<Sprite> sprites_;
};

}  // namespace orbit
