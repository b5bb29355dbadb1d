#pragma once

#include <cstdint>
#include <string>

#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

class DataUtil;

// A player's head icon in a row or panel that shows one player after another. Head id 0 (no
// head chosen) shows the sprite the widget came with from its template, so a reused row never
// keeps the previous player's face.
class UIHeadIcon {
 public:
  UIHeadIcon() = default;
  // Remembers the sprite the image shows now as the template's own.
  explicit UIHeadIcon(UIImage image);

  void Show(const DataUtil& data, uint32_t headId);
  // The head's sprite for a head id other than 0; 0 changes nothing.
  static void Load(UIImage& image, const DataUtil& data, uint32_t headId);

  UIImage image;

 private:
  std::string templateAtlas_;
  std::string templateSprite_;
};

}  // namespace orbit
