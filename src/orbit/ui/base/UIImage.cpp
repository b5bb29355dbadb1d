#include "orbit/ui/base/UIImage.hpp"

#include <algorithm>
#include <cmath>

#include "orbit/platform/gui/Recycled.hpp"
#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

UIImage::UIImage(gui::Image image, UGuiManager& gui)
    : image_(image), gui_(&gui), state_(std::allocate_shared<State>(gui::Recycled<State>())) {}

void UIImage::Loaded(void* context, bool ok) {
  auto* state = static_cast<State*>(context);
  if (ok) state->loaded = true;
  state->pending = false;
}

void UIImage::SetSprite(std::string_view atlas, std::string_view sprite) {
  if (gui_ == nullptr || image_.IsNil() || state_->pending) return;
  // The image shows that sprite already (a refresh of unchanged data): nothing to load.
  if (!sprite.empty() && image_.Shows(atlas, sprite)) {
    state_->loaded = true;
    return;
  }
  state_->pending = true;
  // The completion is a function with the shared state: a request allocates nothing.
  gui_->SetScriptSpriteAsync(image_, atlas, sprite, SpriteDone(&UIImage::Loaded, state_));
}

void UIImage::SetActive(bool shown) {
  image_.Object().SetActive(shown);
}

void UIImage::setColor(float r, float g, float b, float a) {
  auto channel = [](float fraction) {
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
  };
  image_.SetColor(Color{channel(r), channel(g), channel(b), channel(a)});
}

void UIImage::SetPer(float fraction) {
  image_.SetFillAmount(fraction);
}

void UIImage::SetPercentage(double current, double maximum) {
  image_.SetFillAmount(static_cast<float>(current / maximum));
}

}  // namespace orbit
