/*
 * These tests pin the shared helpers and codes: bit and logic helpers, the texts and names of
 * result codes, and the numbers sent between client and server. Most work through a table of
 * cases, with the input streamed into the failure message so that a failing row can be found.
 * Numbers, names and success rules are checked separately, so a renumbered member, an unnamed one
 * and a code counted on the wrong side each fail in a different test.
 */
#include "orbit/common/ResultNames.hpp"
#include "orbit/common/common.hpp"

#include <gtest/gtest.h>

namespace orbit::common {
namespace {

// And_equal holds when both values are equal or have a bit in common. 6 is 110 and 2 is 010 in
// binary, so they share a bit; 4 is 100 and 2 is 010, so they do not. The pair 0 and 0 passes
// through equality alone.
TEST(common, And_equal) {
  struct Case {
    // The operands are doubles, and the integer constants in the table, flag combinations
    // included, convert to them exactly.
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

// The four calls are the whole truth table, so both orders of unequal operands are covered.
TEST(common, Xor) {
  EXPECT_FALSE(Xor(false, false));
  EXPECT_TRUE(Xor(true, false));
  EXPECT_TRUE(Xor(false, true));
  EXPECT_FALSE(Xor(true, true));
}

TEST(common, RelationResultKeys) {
  // The keys are the Chinese texts themselves, so rewording one here breaks its lookup wherever
  // the text serves as a key.
  EXPECT_EQ(RelationResultKey(RelationResult_Success).view(), "成功");
  EXPECT_EQ(RelationResultKey(RelationResult_DataErr).view(), "数据错误");
  EXPECT_EQ(RelationResultKey(RelationResult_ExistConcerned).view(), "关注的人已经存在");
  EXPECT_EQ(RelationResultKey(RelationResult_DBMsgAncestorErr).view(), "留言祖先不存在");
  // 21 has no key of its own and yields an empty text, so a caller can tell an unknown code by
  // emptiness.
  EXPECT_EQ(RelationResultKey(21).view(), "");
}

TEST(common, ItemStateTexts) {
  // Each state goes to its text and back, so the two functions must be changed together when a
  // state is added or renamed.
  for (auto state : {eItemState::Unlock, eItemState::None, eItemState::Have, eItemState::Used}) {
    EXPECT_EQ(ItemStateFromStr(eItemStateStr(state)), state);
  }
  EXPECT_EQ(eItemStateStr(eItemState::Have), "Have");
  // Parsing is case-sensitive: "Have" is a state and "have" is not. Unknown and empty texts give
  // nullopt, not eItemState::None, which has a text of its own.
  EXPECT_EQ(ItemStateFromStr("have"), std::nullopt);
  EXPECT_EQ(ItemStateFromStr(""), std::nullopt);
}

TEST(common, WireEnumerationsCompareWithWireIntegers) {
  // The value is a variable of the wire type on purpose: the test also needs the comparison
  // between a plain uint32_t and the enumeration to compile without a cast.
  uint32_t handleType = 3;
  EXPECT_EQ(handleType, eHandleRelationType::HandleRelationType_Concerned);
  EXPECT_EQ(static_cast<uint32_t>(UpdateAvatarType_CellDestPosx), 150u);
  // 4 still has a frame name and 5 has none; an index without a frame gives an empty name.
  EXPECT_EQ(RankingListBgFrameName(4), "record-JL_hengtiao01");
  EXPECT_EQ(RankingListBgFrameName(5), "");
}

// The numbers the client and the server exchange. Both sides and their tests name these values
// only through the enumerations, so this table is where a renumbering shows.
TEST(common, TheProtocolVocabularyKeepsItsWireNumbers) {
  // Both numbers are int64_t so that members of many different enumerations fit in one table. The
  // name is kept beside them because a failure would otherwise print only two integers.
  struct Case {
    const char* name;
    int64_t value;
    int64_t wire;
  };
  // The numbers are not all dense. MoveItemResult goes from 0 to 1050, runs on to 1085 and then
  // jumps to 2000, so a new member must get an explicit number there rather than rely on its
  // position.
  const Case cases[] = {
      {"LockType_Granted", LockType_Granted, 0},
      {"LockType_Level", LockType_Level, 10},
      {"LockType_Tier", LockType_Tier, 11},
      {"LockType_Bought", LockType_Bought, 100},
      {"ShopType_Buy", ShopType_Buy, 1},
      {"StrengthenType_Strengthen", StrengthenType_Strengthen, 0},
      {"StrengthenType_FreeReset", StrengthenType_FreeReset, 1},
      {"StrengthenType_PaidReset", StrengthenType_PaidReset, 2},
      {"RoomAction_Queue", RoomAction_Queue, 1},
      {"RoomAction_Leave", RoomAction_Leave, 2},
      {"RoomAction_Reenter", RoomAction_Reenter, 3},
      {"RankType_Cups", RankType_Cups, 1},
      {"MatchResult_Triumph", MatchResult_Triumph, 0},
      {"MatchResult_Crushed", MatchResult_Crushed, 3},
      {"ShopResult_Success", ShopResult_Success, 0},
      {"ShopResult_TooFewDiamonds", ShopResult_TooFewDiamonds, 3},
      {"ShopResult_Locked", ShopResult_Locked, 8},
      {"ShopResult_Failed", ShopResult_Failed, 12},
      {"MoveItemResult_Success", MoveItemResult_Success, 0},
      {"MoveItemResult_Done", MoveItemResult_Done, 1050},
      {"MoveItemResult_NoItem", MoveItemResult_NoItem, 1051},
      {"MoveItemResult_NotWearable", MoveItemResult_NotWearable, 1056},
      {"MoveItemResult_AlreadyUsed", MoveItemResult_AlreadyUsed, 1059},
      {"MoveItemResult_DatabaseError", MoveItemResult_DatabaseError, 1079},
      {"MoveItemResult_NotSignedIn", MoveItemResult_NotSignedIn, 1081},
      {"MoveItemResult_LastText", MoveItemResult_LastText, 1085},
      {"MoveItemResult_TryLater", MoveItemResult_TryLater, 2000},
      {"StrengthenResult_Success", StrengthenResult_Success, 0},
      {"StrengthenResult_GoldLess", StrengthenResult_GoldLess, 4},
      {"StrengthenResult_Reset", StrengthenResult_Reset, 5},
      {"LoginResult_Success", LoginResult_Success, 0},
      {"LoginResult_Unavailable", LoginResult_Unavailable, 5},
      {"LoginResult_ServerError", LoginResult_ServerError, 6},
      {"LoginResult_ShortSecret", LoginResult_ShortSecret, 7},
      {"LoginResult_TooMany", LoginResult_TooMany, 8},
      {"EnterResult_Success", EnterResult_Success, 0},
      {"EnterResult_ServerError", EnterResult_ServerError, 4},
      {"EnterResult_Used", EnterResult_Used, 5},
      {"SetNameResult_Success", SetNameResult_Success, 0},
      {"SetNameResult_ServerError", SetNameResult_ServerError, 7},
      {"HeadResult_Success", HeadResult_Success, 0},
      {"HeadResult_ServerError", HeadResult_ServerError, 3},
      {"ShareResult_Success", ShareResult_Success, 0},
      {"ShareResult_ServerError", ShareResult_ServerError, 2},
      {"PayResult_Success", PayResult_Success, 0},
      {"PayResult_NotVerified", PayResult_NotVerified, 1},
      {"RoomResult_Success", RoomResult_Success, 0},
      {"RoomResult_BadSignature", RoomResult_BadSignature, 5},
      {"RoomResult_ServerError", RoomResult_ServerError, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.wire) << c.name;
}

// The argument's enumeration type selects the set of names. This matters because the numbers
// overlap: 0 is a success code in many of these enumerations, each with its own name.
TEST(common, ResultNamesReadTheMembers) {
  EXPECT_EQ(ResultName(ShopResult_TooFewDiamonds), "ShopResult_TooFewDiamonds");
  EXPECT_EQ(ResultName(ShopResult_Failed), "ShopResult_Failed");
  EXPECT_EQ(ResultName(MoveItemResult_TryLater), "MoveItemResult_TryLater");
  EXPECT_EQ(ResultName(RelationResult_DBMsgAncestorErr), "RelationResult_DBMsgAncestorErr");
  // A code between named members, and one past the last, has no name.
  EXPECT_EQ(ResultName(static_cast<eMoveItemResult>(1052)), "");
  // ShopResult_Failed is 12, so 13 is the first code past the end.
  EXPECT_EQ(ResultName(static_cast<eShopResult>(13)), "");
  // Every code from the first to the last member of a dense enumeration is named.
  for (int code = ShopResult_Success; code <= ShopResult_Failed; ++code) {
    // The loop covers 0 to 12, and a member added inside that range without a name fails here with
    // its number. MoveItemResult gets no such loop, because codes such as 1052 are gaps there.
    EXPECT_FALSE(ResultName(static_cast<eShopResult>(code)).empty()) << code;
  }
  for (uint32_t code = RelationResult_Success; code <= RelationResult_DBMsgAncestorErr; ++code) {
    EXPECT_FALSE(ResultName(static_cast<eRelationResult>(code)).empty()) << code;
  }
}

// FindResultField maps a message name to a record whose success and name functions interpret that
// message's code. The same number therefore reads differently by message: 5 is a success for
// L2CAckEquipStrengthen, where it means StrengthenResult_Reset, but RoomResult_BadSignature in the
// room codes.
TEST(common, ResultFieldsTellSuccessFromRefusal) {
  struct Case {
    std::string_view message;
    int64_t code;
    bool success;
    std::string_view name;
  };
  // Success is not simply code 0. 1050 and 5 succeed as well, while 4, just below a success, is a
  // refusal, so neither a zero test nor a threshold would do.
  const Case cases[] = {
      {"L2CAckHandleShopResult", 0, true, "ShopResult_Success"},
      {"L2CAckHandleShopResult", 3, false, "ShopResult_TooFewDiamonds"},
      {"L2CAckMoveItemResult", 1050, true, "MoveItemResult_Done"},  // the second success
      {"L2CAckMoveItemResult", 1051, false, "MoveItemResult_NoItem"},
      {"L2CAckEquipStrengthen", 5, true, "StrengthenResult_Reset"},
      {"L2CAckEquipStrengthen", 4, false, "StrengthenResult_GoldLess"},
      {"G2CAckEnterSimpleSceneResult", 6, false, "RoomResult_Expired"},
      {"R2CAckSeekByNameResult", 9, false, "RelationResult_NoExist"},
  };
  for (const Case& c : cases) {
    const ResultField* field = FindResultField(c.message);
    // The lines below dereference the record, so an unknown message must end the test here.
    ASSERT_NE(field, nullptr) << c.message;
    EXPECT_EQ(field->success(c.code), c.success) << c.message << " " << c.code;
    EXPECT_EQ(field->name(c.code), c.name) << c.message << " " << c.code;
  }
  // A message that carries no result code has no record, so callers must check for nullptr before
  // using the result.
  EXPECT_EQ(FindResultField("L2CAckRankListResult"), nullptr);  // no result code
}

}  // namespace
}  // namespace orbit::common
