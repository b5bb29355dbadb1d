#pragma once

#include <string_view>

#include "orbit/platform/services/Host.hpp"
#include "orbit/ui/base/ListView.hpp"
#include "orbit/ui/base/UIBase.hpp"

namespace orbit {

class DataUtil;

// The language list. Choosing another language, once confirmed, sets it through the host and
// quits the game, so it takes effect at the next start.
class UILanguageSwitch final : public UIBase {
 public:
  static constexpr const char* kScreenId = "Menu/UI_LanguageSwitch";

  UILanguageSwitch(UIManager& ui, const DataUtil& data, Host host);

  void Create() override;
  void Reset() override;

  // A row was pressed: asks to switch to its language.
  void AskToSwitch(std::string_view tag);
  std::string_view CurrentLanguage() const { return host_.language.GetLanguage(); }

  ListView list;

 private:
  void Switch(std::string_view tag);

  const DataUtil& data_;
  Host host_;
};

}  // namespace orbit
