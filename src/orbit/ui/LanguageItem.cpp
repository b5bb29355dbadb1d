#include "orbit/ui/LanguageItem.hpp"

#include "orbit/ui/UILanguageSwitch.hpp"

namespace orbit {

void LanguageItem::createUI() {
  // Built once for the class: every row binds from the same table.
  static const Layout<LanguageItem> layout{
      {"Text", {Bind(&LanguageItem::title, "Title")}},
      {"Widget", {Bind(&LanguageItem::mark, "Mark")}},
      {"Button", {Listen("", &LanguageItem::ClickEvent)}},
  };
  Init(layout);
}

void LanguageItem::setData(const LanguageSwitchRow& row) {
  languageTag = row.LanguageTag;
  title.SetText(row.LanguageName);
  mark.SetActive(false);
  std::string_view current = screen_.CurrentLanguage();
  if (languageTag == current || (current == "Chinese" && languageTag == "ChineseSimplified")) {
    mark.SetActive(true);
  }
}

void LanguageItem::ClickEvent() {
  if (mark.ActiveSelf()) return;  // already the current language
  screen_.AskToSwitch(languageTag);
}

}  // namespace orbit
