#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "orbit/tables/TableLookup.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/util/TextLookup.hpp"

namespace orbit {

class LanguageMgr;
class Log;

// The localised texts (data/texts.csv, compiled in as cfg_texts) in the host's language, and
// the language list (cfg_languageswitch). A module that shows texts takes this rather than the
// tables' lookups (DataUtil), and what needs only texts links only this room. A key is found
// through the compiled perfect hash of the texts (a packed table: the row is made on access);
// the language is asked of the host on every call (a switch takes effect at the next start). A text
// is a view of table data, valid for the whole process; a key without a row gives the key itself
// (logged), as a view that lives as long as this lookup.
class Texts final : public TextLookup {
 public:
  Texts(Log& log, const LanguageMgr& language);
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;

  std::string_view GetText(TextKey key) const override;
  std::span<const LanguageSwitchRow> GetCfgLanguageData() const;  // ascending Index
  std::optional<std::string_view> GetCurLanguageName() const;

  // The text of a key in the language of a host tag, for a program with no host language
  // (orbit-server names the rank tiers in English): the key itself, unlogged, when it has no
  // row.
  static std::string_view InLanguage(std::string_view languageTag, std::string_view key) {
    std::optional<TextRow> row = FindRow<TextRow>(key);
    return row ? (*row).*Column(languageTag) : key;
  }

  // The column of a host language tag: the three Chinese tags told apart by their lengths
  // first, English for any other tag.
  static std::string_view TextRow::*Column(std::string_view languageTag) {
    switch (languageTag.size()) {
      case 7:
        if (languageTag == "Chinese") return &TextRow::ChineseSimplified;
        break;
      case 17:
        if (languageTag == "ChineseSimplified") return &TextRow::ChineseSimplified;
        break;
      case 18:
        if (languageTag == "ChineseTraditional") return &TextRow::ChineseTraditional;
        break;
      default:
        break;
    }
    return &TextRow::English;
  }

 private:
  std::string_view MissingText(std::string_view key) const;

  Log& log_;
  const LanguageMgr& language_;
};

}  // namespace orbit
