#include "orbit/common/common.hpp"

#include <gtest/gtest.h>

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

TEST(common, RelationResultKeys) {
  EXPECT_EQ(RelationResultKey(RelationResult_Success).view(), "成功");
  EXPECT_EQ(RelationResultKey(RelationResult_DataErr).view(), "数据错误");
  EXPECT_EQ(RelationResultKey(RelationResult_ExistConcerned).view(), "关注的人已经存在");
  EXPECT_EQ(RelationResultKey(RelationResult_DBMsgAncestorErr).view(), "留言祖先不存在");
  EXPECT_EQ(RelationResultKey(21).view(), "");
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
