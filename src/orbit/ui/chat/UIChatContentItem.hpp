#pragma once

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/ui/base/PoolItem.hpp"
#include "orbit/ui/base/UIImage.hpp"

namespace orbit {

// A conversation summary: name, last message and its time, head icon, no-reminder icon.
class UIChatContentItem final : public PoolItem {
 public:
  void Init() override;

  gui::Text name;
  gui::Text lastMessage;
  gui::Text time;
  UIImage head;
  gui::GameObject noRemindIcon;
};

}  // namespace orbit
