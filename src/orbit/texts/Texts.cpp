/*
 * Finds a key's row in the compiled texts and picks the column of the host's present language; a
 * key without a row is logged and handed back through KeepMissing. The language list is searched
 * by the same host tag.
 */
#include "orbit/texts/Texts.hpp"

#include <string>

#include "orbit/platform/services/LanguageMgr.hpp"
#include "orbit/platform/services/Log.hpp"

namespace orbit {

Texts::Texts(Log& log, const LanguageMgr& language) : log_(log), language_(language) {}

std::string_view Texts::GetText(TextKey key) const {
  std::optional<TextRow> row = FindRow<TextRow>(key.view());
  if (!row) [[unlikely]]
    return MissingText(key.view());
  // Asked on every call: the host owns the language (a switch takes effect at the next start).
  return (*row).*Column(language_.GetLanguage());
}

std::string_view Texts::MissingText(std::string_view key) const {
  std::string line = "<多语言文字说明表>中找不到数据 id: ";
  line.append(key);
  log_.Print(line);
  return KeepMissing(key);
}

std::span<const LanguageSwitchRow> Texts::GetCfgLanguageData() const {
  return cfg_languageswitch();
}

std::optional<std::string_view> Texts::GetCurLanguageName() const {
  std::string_view language = language_.GetLanguage();
  for (const LanguageSwitchRow& row : cfg_languageswitch()) {
    // The host tag "Chinese" stands for the ChineseSimplified row, as it does in Column.
    if (row.LanguageTag == language ||
        (language == "Chinese" && row.LanguageTag == "ChineseSimplified") ||
        row.LanguageTag == "English") {
      return row.LanguageName;
    }
  }
  // Reached only when the list has no English row either.
  return std::nullopt;
}

}  // namespace orbit
