#pragma once

#include <string_view>

#include "orbit/platform/services/ClientConfig.hpp"
#include "orbit/platform/services/LanguageMgr.hpp"
#include "orbit/platform/services/UGuiManager.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class Texts;

// The language list. Choosing another language, once confirmed, sets it through the host and
// quits the game, so it takes effect at the next start.
class UILanguageSwitch final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_LanguageSwitch";

  // What of the host it uses; the host lends each for the runtime's life.
  struct Services {
    LanguageMgr& language;
    ClientConfig& clientConfig;
    UGuiManager& gui;
  };

  UILanguageSwitch(UIManager& ui, const Texts& texts, Services host);

  void Create() override;
  void Reset() override;

  // A row was pressed: asks to switch to its language.
  void AskToSwitch(std::string_view tag);
  std::string_view CurrentLanguage() const { return host_.language.GetLanguage(); }

  ListView list;

 private:
  void Switch(std::string_view tag);

  const Texts& texts_;
  Services host_;
};

}  // namespace orbit
