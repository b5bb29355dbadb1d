/*
 * Checks names and turns them into comparable forms with ICU. Characters and Key decode code point
 * by code point and give nothing at the first bad byte or refused character, while Compact drops
 * those and goes on. Key and Compact both end in Folded, so their results can be compared with
 * each other.
 */
#include "server/store/Names.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "orbit/util/Utf8.hpp"

namespace orbit::server::names {

namespace {

const icu::Normalizer2& Folding() {
  // Set up once, on first use; the instance belongs to ICU and must not be deleted.
  static const icu::Normalizer2* folding = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status) || n == nullptr) throw std::runtime_error("ICU has no NFKC folding");
    return n;
  }();
  return *folding;
}

std::string Folded(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString folded = Folding().normalize(text, status);
  if (U_FAILURE(status)) throw std::runtime_error("ICU cannot fold a name");
  std::string out;
  folded.toUTF8String(out);
  return out;
}

}  // namespace

bool IsRefusedCharacter(char32_t cp) {
  auto c = static_cast<UChar32>(cp);
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SURROGATE:
      return true;
    default:
      return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
             u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT);
  }
}

// Counts code points, not bytes or visible letters: an "e" followed by a combining accent counts
// as 2. An empty name gives 0, not nothing.
std::optional<size_t> Characters(std::string_view name) {
  size_t count = 0;
  char32_t cp = 0;
  for (size_t i = 0; i < name.size(); ++count) {
    size_t n = Utf8Decode(name, i, cp);
    if (n == 0 || IsRefusedCharacter(cp)) return std::nullopt;
    i += n;
  }
  return count;
}

std::optional<std::string> Key(std::string_view name) {
  icu::UnicodeString text;
  char32_t cp = 0;
  for (size_t i = 0; i < name.size();) {
    size_t n = Utf8Decode(name, i, cp);
    if (n == 0 || IsRefusedCharacter(cp)) return std::nullopt;
    text.append(static_cast<UChar32>(cp));
    i += n;
  }
  return Folded(text);
}

std::string Compact(std::string_view text) {
  icu::UnicodeString kept;
  char32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8Decode(text, i, cp);
    if (n == 0) {
      // Skips a single byte and tries again, so valid text after a bad byte is kept.
      ++i;
      continue;
    }
    i += n;
    // For example, "B a d" is kept as "Bad" and then folded to "bad".
    if (IsRefusedCharacter(cp) || u_isUWhiteSpace(static_cast<UChar32>(cp))) continue;
    kept.append(static_cast<UChar32>(cp));
  }
  return Folded(kept);
}

}  // namespace orbit::server::names
