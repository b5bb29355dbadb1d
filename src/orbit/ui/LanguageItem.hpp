#pragma once

#include <string_view>

#include "orbit/platform/gui/GameObject.hpp"
#include "orbit/platform/gui/Text.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/ui/base/ListViewItem.hpp"

namespace orbit {

class UILanguageSwitch;

// A row of the language switch: the language's name and a mark on the current language.
class LanguageItem final : public ListViewItemOf<LanguageSwitchRow, UILanguageSwitch> {
 public:
  using ListViewItemOf<LanguageSwitchRow, UILanguageSwitch>::ListViewItemOf;

  void createUI() override;
  void setData(const LanguageSwitchRow& row) override;
  void ClickEvent();

  gui::Text title;
  gui::GameObject mark;
  std::string_view languageTag;
};

}  // namespace orbit
