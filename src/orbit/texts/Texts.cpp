#include "orbit/texts/Texts.hpp"

#include <string>

#include "orbit/platform/services/LanguageMgr.hpp"
#include "orbit/platform/services/Log.hpp"
#include "orbit/tables/TableLookup.hpp"

namespace orbit {
namespace {

// The column of the host's language: the three Chinese tags told apart by their lengths
// first, English for any other tag.
std::string_view TextRow::*LanguageColumn(std::string_view language) {
  switch (language.size()) {
    case 7:
      if (language == "Chinese") return &TextRow::ChineseSimplified;
      break;
    case 17:
      if (language == "ChineseSimplified") return &TextRow::ChineseSimplified;
      break;
    case 18:
      if (language == "ChineseTraditional") return &TextRow::ChineseTraditional;
      break;
    default:
      break;
  }
  return &TextRow::English;
}

}  // namespace

Texts::Texts(Log& log, const LanguageMgr& language) : log_(log), language_(language) {}

std::string_view Texts::GetText(TextKey key) const {
  const TextRow* row = FindRow<TextRow>(key.view());
  if (row == nullptr) [[unlikely]]
    return MissingText(key.view());
  // Asked on every call: the host owns the language (a switch takes effect at the next start).
  return row->*LanguageColumn(language_.GetLanguage());
}

std::string_view Texts::InLanguage(std::string_view languageTag, std::string_view key) {
  const TextRow* row = FindRow<TextRow>(key);
  return row == nullptr ? key : row->*LanguageColumn(languageTag);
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
    if (row.LanguageTag == language ||
        (language == "Chinese" && row.LanguageTag == "ChineseSimplified") ||
        row.LanguageTag == "English") {
      return row.LanguageName;
    }
  }
  return std::nullopt;
}

}  // namespace orbit
