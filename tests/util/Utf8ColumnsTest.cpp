#include <gtest/gtest.h>

#include <string_view>

#include "orbit/util/Utf8.hpp"

namespace orbit {
namespace {

TEST(Utf8Columns, WideCharactersTakeTwoColumnsAndMarksNone) {
  struct Case {
    std::string_view text;
    size_t columns;
  };
  const Case cases[] = {
      {"", 0},
      {"Alice", 5},
      {"李雷", 4},      // Han
      {"青銅 I", 6},    // traditional Han, a space, Latin
      {"カタ", 4},      // katakana
      {"한국", 4},      // Hangul
      {"ＡＢ", 4},      // fullwidth forms
      {"e\u0301", 1},   // a combining accent adds nothing
      {"a\u200Bb", 2},  // a zero-width space neither
      {"\xff"
       "a",
       2},                // a stray byte takes one column
      {"\xe4\xb8", 2},    // so does each byte of a cut sequence
      {"\U0001F600", 2},  // an emoji
      {"·", 1},           // a middle dot is narrow
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Columns(c.text), c.columns) << c.text;
  static_assert(Utf8Columns("中a") == 3);
}

}  // namespace
}  // namespace orbit
