#include "orbit/common/common.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "orbit/util/TextLookup.hpp"

namespace orbit::common {
namespace {

TEST(common, And_equal) {
  struct Case {
    double a, b;
    bool expected;
  };
  const Case cases[] = {
      {0, 0, true},   // equal, though no bit is shared
      {6, 2, true},   // shares bit 2
      {4, 2, false},  // neither
      {PersionType_Concerned | PersionType_Funs, PersionType_Concerned, true},
      {PersionType_Black, PersionType_Concerned, false},
  };
  for (const auto& c : cases) EXPECT_EQ(And_equal(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(common, Xor) {
  EXPECT_FALSE(Xor(false, false));
  EXPECT_TRUE(Xor(true, false));
  EXPECT_TRUE(Xor(false, true));
  EXPECT_FALSE(Xor(true, true));
}

// Unit texts of the test: distinct per key, so a wrong key shows in the result.
class FakeTexts final : public TextLookup {
 public:
  std::string_view GetText(std::string_view key) const override {
    auto it = texts_.find(std::string(key));
    return it != texts_.end() ? std::string_view(it->second) : key;
  }

 private:
  std::map<std::string, std::string> texts_ = {{"common_dayText", "d"},
                                               {"common_hourText", "h"},
                                               {"common_minuteText", "m"},
                                               {"common_minuteText1", "min"},
                                               {"common_secondText", "s"}};
};

TEST(common, GetDuration) {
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

TEST(common, RelationResultKeys) {
  EXPECT_EQ(RelationResultKey(RelationResult_Success), "成功");
  EXPECT_EQ(RelationResultKey(RelationResult_DataErr), "数据错误");
  EXPECT_EQ(RelationResultKey(RelationResult_ExistConcerned), "关注的人已经存在");
  EXPECT_EQ(RelationResultKey(RelationResult_DBMsgAncestorErr), "留言祖先不存在");
  EXPECT_EQ(RelationResultKey(21), "");
}

TEST(common, ItemStateTexts) {
  for (auto state : {eItemState::Unlock, eItemState::None, eItemState::Have, eItemState::Used}) {
    EXPECT_EQ(ItemStateFromStr(eItemStateStr(state)), state);
  }
  EXPECT_EQ(eItemStateStr(eItemState::Have), "Have");
  EXPECT_EQ(ItemStateFromStr("have"), std::nullopt);
  EXPECT_EQ(ItemStateFromStr(""), std::nullopt);
}

TEST(common, WireEnumerationsCompareWithWireIntegers) {
  uint32_t handleType = 3;
  EXPECT_EQ(handleType, eHandleRelationType::HandleRelationType_Concerned);
  EXPECT_EQ(static_cast<uint32_t>(UpdateAvatarType_CellDestPosx), 150u);
  EXPECT_EQ(RankingListBgFrameName(4), "record-JL_hengtiao01");
  EXPECT_EQ(RankingListBgFrameName(5), "");
}

}  // namespace
}  // namespace orbit::common
