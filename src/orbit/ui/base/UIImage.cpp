#include "orbit/ui/base/UIImage.hpp"

#include <algorithm>
#include <cmath>

#include "orbit/platform/services/UGuiManager.hpp"

namespace orbit {

UIImage::UIImage(gui::Image image, UGuiManager& gui)
    : image_(image), gui_(&gui), state_(std::make_shared<State>()) {}

void UIImage::SetSprite(std::string_view atlas, std::string_view sprite) {
  if (gui_ == nullptr || state_->pending) return;
  state_->pending = true;
  std::string name(sprite);
  gui_->SetScriptSpriteAsync(image_, atlas, sprite,
                             [state = state_, name = std::move(name)](bool ok) {
                               if (ok) state->sprite = name;
                               state->pending = false;
                             });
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
