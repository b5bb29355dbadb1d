#pragma once

#include <cmath>
#include <string_view>

#include "orbit/platform/gui/ComponentHandle.hpp"
#include "orbit/platform/gui/SpriteNames.hpp"

namespace orbit::gui {

// An image: a sprite of an atlas, a tint and a fill amount (0 empty to 1 full).
class Image : public ComponentHandle<ImageState, &WidgetNode::image> {
 public:
  using ComponentHandle::ComponentHandle;

  std::string_view Atlas() const {
    ImageState* s = state();
    return s == nullptr || s->sprite == nullptr ? std::string_view()
                                                : std::string_view(s->sprite->atlas);
  }
  std::string_view Sprite() const {
    ImageState* s = state();
    return s == nullptr || s->sprite == nullptr ? std::string_view()
                                                : std::string_view(s->sprite->sprite);
  }
  // Whether the image shows that sprite (no sprite shows as both names empty).
  bool Shows(std::string_view atlas, std::string_view sprite) const {
    ImageState* s = state();
    if (s == nullptr) return false;
    return s->sprite == nullptr ? atlas.empty() && sprite.empty() : s->sprite->Is(atlas, sprite);
  }
  // Shows a loaded sprite at once; screens load through UGuiManager instead.
  void SetSprite(std::string_view atlas, std::string_view sprite) const {
    if (ImageState* s = state()) s->sprite = object_.GetScene()->Sprites().Intern(atlas, sprite);
  }
  // The same with names the host resolved when the load was asked for (an entry of this
  // image's scene, or null for none).
  void SetSprite(const SpriteName* names) const {
    if (ImageState* s = state()) s->sprite = names;
  }
  Color GetColor() const {
    ImageState* s = state();
    return s == nullptr ? Color{} : s->color;
  }
  void SetColor(Color color) const {
    if (ImageState* s = state()) s->color = color;
  }
  float FillAmount() const {
    ImageState* s = state();
    return s == nullptr ? 0.0f : s->fillAmount;
  }
  // Out-of-range fractions show as an empty or full bar; a fraction that is not a number
  // (0 of 0) shows empty.
  void SetFillAmount(float fraction) const {
    if (ImageState* s = state()) {
      s->fillAmount = std::isnan(fraction) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, fraction));
    }
  }
};

}  // namespace orbit::gui
