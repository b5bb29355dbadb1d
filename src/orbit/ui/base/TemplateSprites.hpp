#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orbit/platform/gui/GameObject.hpp"

namespace orbit {

// The sprites of a row template's images as its tree was built, taken when the list is bound
// and before any row shows data. A reused row (and a clone of a template that already showed
// data) can so go back to the template's own picture, not to whatever it showed last.
class TemplateSprites {
 public:
  struct Sprite {
    std::string path;  // of the image below the row ("Head", "Info|Icon"); empty: the row itself
    std::string atlas;
    std::string sprite;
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
