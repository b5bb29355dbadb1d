#pragma once

#include "orbit/platform/gui/Text.hpp"
#include "orbit/platform/services/Globals.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

// The start-up notice: a title and a text the host supplies; opened only when there is a text.
class UINotice final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_Notice";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    const Globals& globals;
  };

  UINotice(UIManager& ui, Services host);

  void Open() override;
  void Create() override;
  void Reset() override;

  gui::Text title;
  gui::Text content;

 private:
  Services host_;
};

}  // namespace orbit
