#pragma once

#include <memory>
#include <string_view>

#include "orbit/platform/gui/Image.hpp"

namespace orbit {

class UGuiManager;

// An image whose sprites load asynchronously through the host. One request at a time: while
// one is pending, further SetSprite calls are ignored, so the image ends with the first.
// Copies of a wrapper share its pending state (they wrap the same image).
class UIImage {
 public:
  UIImage() = default;
  UIImage(gui::Image image, UGuiManager& gui);

  void SetSprite(std::string_view atlas, std::string_view sprite);
  void SetActive(bool shown);
  // Tint, each channel a fraction from 0 to 1.
  void setColor(float r, float g, float b, float a = 1);
  void SetPer(float fraction);
  void SetPercentage(double current, double maximum);
  gui::GameObject GetImageObj() const { return image_.Object(); }
  gui::Image GetComp() const { return image_; }

  bool IsLoading() const { return state_ != nullptr && state_->pending; }
  // The last sprite that loaded: what the image shows once a load through a wrapper of it
  // succeeded (a failed load leaves the image as it was), empty before.
  std::string_view SpriteName() const {
    return state_ == nullptr || !state_->loaded ? std::string_view() : image_.Sprite();
  }

 private:
  // No names: the host sets the image's sprite when a load succeeds, so the image holds it.
  struct State {
    bool pending = false;
    bool loaded = false;
  };
  static void Loaded(void* context, bool ok);

  gui::Image image_;
  UGuiManager* gui_ = nullptr;
  std::shared_ptr<State> state_;
};

}  // namespace orbit
