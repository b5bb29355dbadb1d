#include "orbit/text/Split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbit {
namespace {

// The one edge table of the splitter: the lazy view, its count and indexing, and the gathered
// list must all agree on every row (an empty text is no piece, not one empty piece).
TEST(Split, EdgeTable) {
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
      {";;", ';', {"", "", ""}},
      {"alone", ';', {"alone"}},
      {"a~b", ';', {"a~b"}},
      {"Root|Panel|Button", '|', {"Root", "Panel", "Button"}},
      {"3~35;12~10", ';', {"3~35", "12~10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(SplitString(c.text, c.separator), c.expected);
    SplitView view(c.text, c.separator);
    std::vector<std::string_view> walked(view.begin(), view.end());
    EXPECT_EQ(walked, c.expected);
    EXPECT_EQ(view.size(), c.expected.size());
    EXPECT_EQ(view.empty(), c.expected.empty());
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(view[i], c.expected[i]) << i;
    EXPECT_EQ(view[c.expected.size()], "");  // past the end
  }
}

TEST(Split, PiecesViewTheTextItself) {
  std::string text = "ab;cd";
  std::vector<std::string_view> pieces = SplitString(text, ';');
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].data(), text.data());
  EXPECT_EQ(pieces[1].data(), text.data() + 3);
}

}  // namespace
}  // namespace orbit
