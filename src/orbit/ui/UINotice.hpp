#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/Host.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// The start-up notice: a title and a text the host supplies; opened only when there is a text.
class UINotice final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Notice";

  UINotice(UIManager& ui, Host host);

  void Open() override;
  void Create() override;
  void Reset() override;

  gui::Text title;
  gui::Text content;

 private:
  Host host_;
};

}  // namespace orbit
