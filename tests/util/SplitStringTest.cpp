/*
 * Checks that SplitString keeps empty pieces, so n separators give n + 1 pieces: "a;;b" gives
 * three and ";" gives two. An empty text is the exception and gives no pieces at all.
 */
#include "orbit/util/SplitString.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbit {
namespace {

TEST(SplitString, Cases) {
  struct Case {
    std::string_view text;
    char separator;
    std::vector<std::string_view> expected;
  };
  const Case cases[] = {
      {"", ';', {}},
      {"1001;2001;3001", ';', {"1001", "2001", "3001"}},
      {"2~100", '~', {"2", "100"}},
      {"a;", ';', {"a", ""}},
      {";a", ';', {"", "a"}},
      {"a;;b", ';', {"a", "", "b"}},
      {";", ';', {"", ""}},
      {"alone", ';', {"alone"}},
      {"Root|Panel|Button", '|', {"Root", "Panel", "Button"}},
      {"3~35;12~10", ';', {"3~35", "12~10"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitString(c.text, c.separator), c.expected) << c.text;
}

}  // namespace
}  // namespace orbit
