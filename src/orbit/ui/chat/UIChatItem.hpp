#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/GOHelper.hpp"
#include "orbit/ui/base/LayoutOwner.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

// A message bubble: head icon, text, and the voice part with its length.
class UIChatItem : public LayoutOwner {
 public:
  void Bind(GOHelper& helper, gui::GameObject object);

  gui::GameObject gameObject;
  UIImage head;
  gui::Text message;
  gui::GameObject textObject;
  gui::GameObject sound;
  gui::Text soundSeconds;
};

}  // namespace orbit
