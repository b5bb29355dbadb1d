/*
 * Looks up a head id's atlas and sprite and hands them to the image, with the sprite remembered at
 * construction standing in for id 0.
 */
#include "orbit/ui/base/UIHeadIcon.hpp"

#include "orbit/config/DataUtil.hpp"

namespace orbit {

UIHeadIcon::UIHeadIcon(UIImage img)
    : image(img), templateAtlas_(img.GetComp().Atlas()), templateSprite_(img.GetComp().Sprite()) {}

void UIHeadIcon::Load(UIImage& image, const DataUtil& data, uint32_t headId) {
  if (headId == 0) return;
  std::optional<std::string_view> atlas = data.GetHeadIconPath(TableKey(headId));
  std::optional<std::string_view> sprite = data.GetHeadIcon(TableKey(headId));
  // Both names must be found; otherwise the image keeps its current sprite.
  if (atlas && sprite) image.SetSprite(*atlas, *sprite);
}

void UIHeadIcon::Show(const DataUtil& data, uint32_t headId) {
  if (headId != 0) {
    Load(image, data, headId);
  } else if (templateSprite_.empty()) {
    image.GetComp().SetSprite({}, {});
  } else {
    image.SetSprite(templateAtlas_, templateSprite_);
  }
}

}  // namespace orbit
