/*
 * Checks how an answer type and a result code turn into a text, or into nothing when the pair has
 * no entry. One test walks the codes at the ends of each range and just past them; the other
 * switches the language after start-up and compares the running object with one built later. Each
 * test builds its own TestRuntime, so neither sees the other's language or log.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TestRuntime.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/texts/Texts.hpp"

namespace orbit {
namespace {

constexpr MsgEnum kShop = MsgEnum::LOGIN_ACK_CLIENT_HANDLE_SHOP_RESULT;
constexpr MsgEnum kMove = MsgEnum::LOGIN_ACK_CLIENT_MOVE_ITEM_RESULT;
constexpr MsgEnum kStrengthen = MsgEnum::LOGIN_ACK_CLIENT_EQUIP_STRENGTHEN;

TEST(ServerErrorTest, CodesAtAndBeyondEachRange) {
  testing::TestRuntime t;
  const Texts& texts = t.runtime.texts;
  struct Case {
    MsgEnum answer;
    int64_t code;
    const char* key;  // nullptr: no entry
  };
  // Move results have two separate ranges, 1050 to 1085 and the single code 2000, so the gap
  // between them is probed at both ends, with 1086 and 1999.
  const Case cases[] = {
      {kShop, -1, nullptr},
      {kShop, 0, "ServerErrMgr_ShopResult0"},
      {kShop, 12, "ServerErrMgr_ShopResult12"},
      {kShop, 13, nullptr},
      {kMove, 0, nullptr},
      {kMove, 1049, nullptr},
      {kMove, 1050, "ServerErrMgr_MoveItemResult1050"},
      {kMove, 1085, "ServerErrMgr_MoveItemResult1085"},
      {kMove, 1086, nullptr},
      {kMove, 1999, nullptr},
      {kMove, 2000, "ServerErrMgr_MoveItemResult2000"},
      {kMove, 2001, nullptr},
      {kStrengthen, 0, "SkinInfo_EquipStrengthen_Success"},
      {kStrengthen, 4, "SkinInfo_EquipStrengthen_GoldLess"},
      {kStrengthen, 5, "SkinInfo_EquipStrengthen_Reset"},
      {kStrengthen, 6, nullptr},
      {MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT, 0, nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> text = t.runtime.serverError.Get(c.answer, c.code);
    SCOPED_TRACE(::testing::Message() << ToWire(c.answer) << "/" << c.code);
    if (c.key == nullptr) {
      EXPECT_FALSE(text);
    } else {
      EXPECT_EQ(text, texts.GetText(std::string_view(c.key)));
      EXPECT_NE(text, c.key);  // every listed code has a text row
    }
  }
  // A code without an entry is an ordinary answer here: it gives no text and must not leave a log
  // line either.
  EXPECT_TRUE(t.host.log.Lines().empty());
}

TEST(ServerErrorTest, TextsStayInTheLanguageOfStartUp) {
  testing::TestRuntime t;  // starts in simplified Chinese
  std::optional<TextRow> row = FindRow<TextRow>("SkinInfo_EquipStrengthen_GoldLess");
  ASSERT_TRUE(row.has_value());
  t.host.language.SetLanguage("English");
  EXPECT_EQ(t.runtime.serverError.Get(kStrengthen, 4), row->ChineseSimplified);
  ServerError restarted(t.runtime.texts);  // the next start, in the new language
  EXPECT_EQ(restarted.Get(kStrengthen, 4), row->English);
}

}  // namespace
}  // namespace orbit
