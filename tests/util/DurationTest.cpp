#include "orbit/util/Duration.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "orbit/util/TextLookup.hpp"

namespace orbit::common {
namespace {

// Unit texts of the test: distinct per key, so a wrong key shows in the result.
class FakeTexts final : public TextLookup {
 public:
  std::string_view GetText(TextKey key) const override {
    auto it = texts_.find(std::string(key.view()));
    return it != texts_.end() ? std::string_view(it->second) : key.view();
  }

 private:
  std::map<std::string, std::string> texts_ = {{"common_dayText", "d"},
                                               {"common_hourText", "h"},
                                               {"common_minuteText", "m"},
                                               {"common_minuteText1", "min"},
                                               {"common_secondText", "s"}};
};

TEST(Duration, GetDuration) {
  struct Case {
    int64_t seconds;
    GetDraStyle style;
    const char* expected;
  };
  const Case cases[] = {
      {86400 + 3600 + 60 + 1, GetDraStyle::Normal, "1d1h"},  // two largest units only
      {86400 + 300, GetDraStyle::Normal, "1d5m"},            // units need not be adjacent
      {3600 + 1, GetDraStyle::Normal, "1h1s"},
      {59, GetDraStyle::Normal, "59s"},
      {0, GetDraStyle::Normal, ""},
      {0, GetDraStyle::Second, "0s"},
      {60, GetDraStyle::Second, "1m"},  // a zero seconds part alone adds nothing
      {300, GetDraStyle::Minu, "5min"},
      {300, GetDraStyle::Normal, "5m"},
      {2 * 86400 + 23 * 3600 + 59 * 60 + 59, GetDraStyle::Second, "2d23h"},
      {-5, GetDraStyle::Second, "0s"},  // a negative duration counts as zero
  };
  FakeTexts texts;
  for (const auto& c : cases) {
    EXPECT_EQ(GetDuration(c.seconds, c.style, texts), c.expected) << c.seconds;
  }
}

}  // namespace
}  // namespace orbit::common
