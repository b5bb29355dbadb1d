/*
 * Checks how a text key becomes the text shown to the player: the host's language picks a column
 * of the key's row, and a key without a row comes back as itself with a log line. Each test sets
 * the language on the fake host, asks the runtime's Texts, and compares the answer with the table
 * row or a fixed string. The log is the second witness, since an empty one shows that no lookup
 * missed. The last test takes the other way in, a static lookup that is told its language and
 * leaves the host alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestRuntime.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/texts/Texts.hpp"
#include "orbit/util/TextFormat.hpp"

namespace orbit {
namespace {

// Built anew for each test, so a log count starts from zero and no language carries over.
struct TextsTest : ::testing::Test {
  testing::TestRuntime t;
  // Refers into t, so t must stay declared above it.
  const Texts& texts = t.runtime.texts;
  void Language(std::string_view tag) { t.host.language.SetLanguage(tag); }
};

// The expected texts come from the row itself, so rewording a translation does not break this
// test.
TEST_F(TextsTest, LanguageChoosesTheColumn) {
  std::optional<TextRow> row = FindRow<TextRow>("UI_GameSetting_Title");
  ASSERT_TRUE(row.has_value());
  struct Case {
    const char* language;
    std::string_view text;
  };
  // "Chinese" is a second name for the simplified column. An unknown or empty tag falls back to
  // English.
  const Case cases[] = {{"Chinese", row->ChineseSimplified},
                        {"ChineseSimplified", row->ChineseSimplified},
                        {"ChineseTraditional", row->ChineseTraditional},
                        {"English", row->English},
                        {"French", row->English},
                        {"", row->English}};
  for (const Case& c : cases) {
    Language(c.language);
    EXPECT_EQ(texts.GetText("UI_GameSetting_Title"), c.text) << c.language;
  }
  // If these columns held the same text, the cases above could not tell which one was read.
  EXPECT_NE(row->ChineseSimplified, row->ChineseTraditional);
  EXPECT_NE(row->ChineseSimplified, row->English);
}

TEST_F(TextsTest, UnrankedInEveryLanguageButChinese) {
  // "ChineseTW" gives English although it begins with "Chinese", so a tag counts only as a whole.
  for (const char* language : {"English", "Japanese", "ChineseTW"}) {
    Language(language);
    EXPECT_EQ(texts.GetText("UIRankingList_selfOrderText"), "Unranked") << language;
  }
  Language("Chinese");
  EXPECT_EQ(texts.GetText("UIRankingList_selfOrderText"), "未上榜");
}

TEST_F(TextsTest, KeyWithoutRowGivesTheKeyAndOneLogLineEachTime) {
  for (int call = 1; call <= 2; ++call) {
    // A key from data: a literal key without a row would not compile.
    EXPECT_EQ(texts.GetText(std::string_view("NoSuchKey_Anywhere")), "NoSuchKey_Anywhere");
    // One line after the first call and two after the second: a repeated miss is logged again, not
    // suppressed.
    EXPECT_EQ(t.host.log.Lines().size(), static_cast<size_t>(call));
  }
  EXPECT_EQ(t.host.log.Lines().back(), "<多语言文字说明表>中找不到数据 id: NoSuchKey_Anywhere");
}

TEST_F(TextsTest, GivenRowsInEnglish) {
  Language("English");
  const std::pair<const char*, const char*> rows[] = {
      {"UIRankingList_selfOrderText", "Unranked"},
      {"UIRankingList_selfNameText", "My Ranking"},
      {"UIPlayerInfo_cupMaxTips",
       "Win matches to get trophies, which in turn determine your bracket. You have reached the "
       "highest current bracket."},
      {"UIPlayerInfo_NextcupTips",
       "Win matches to get trophies, which in turn determine your bracket. Trophies required to "
       "<color=green>%s</color> bracket: <color=green>%s</color>"},
      {"PlayerHeadChangeMgr_ChangeSucceed", "Avatar changed!"},
      {"gc_user_center_text", "Please switch account in Game Center."},
  };
  // The key is a loop variable, so it goes in as a string_view, the form for keys read from data,
  // which is looked up at run time.
  for (auto [key, text] : rows) EXPECT_EQ(texts.GetText(std::string_view(key)), text) << key;
  EXPECT_TRUE(t.host.log.Lines().empty());
}

TEST_F(TextsTest, NextTierTipTakesNameThenCountInEveryLanguage) {
  for (const char* language : {"ChineseSimplified", "ChineseTraditional", "English"}) {
    Language(language);
    // The name is the first argument and the count the second. Each translation has to present
    // them in that order, so the name must stand before the 42.
    std::string tip = FormatText(texts.GetText("UIPlayerInfo_NextcupTips"),
                                 {std::string_view("NAME"), int64_t{42}});
    EXPECT_LT(tip.find("NAME"), tip.find("42")) << language;
  }
}

TEST_F(TextsTest, UnitTextsOfDurations) {
  Language("English");
  for (const char* key : {"common_dayText", "common_hourText", "common_minuteText",
                          "common_minuteText1", "common_secondText"}) {
    // A missing row would give back the key itself, so a text that differs from its key was found
    // in the table.
    EXPECT_NE(texts.GetText(std::string_view(key)), key);
  }
  EXPECT_TRUE(t.host.log.Lines().empty());
}

// The designers' list: the two Chinese languages, simplified first, and no English row, so an
// English host (or one in any other language) has no name.
TEST_F(TextsTest, LanguageList) {
  auto languages = texts.GetCfgLanguageData();
  // Stops the test here if the size is wrong, before the entries are indexed.
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[0].LanguageTag, "ChineseSimplified");
  EXPECT_EQ(languages[0].LanguageName, "简体中文");
  EXPECT_EQ(languages[1].LanguageTag, "ChineseTraditional");
  EXPECT_EQ(languages[1].LanguageName, "繁體中文");
  const std::pair<const char*, std::optional<std::string_view>> names[] = {
      {"Chinese", "简体中文"},
      {"ChineseSimplified", "简体中文"},
      {"ChineseTraditional", "繁體中文"},
      {"English", std::nullopt},
      {"German", std::nullopt}};
  for (auto [language, name] : names) {
    Language(language);
    // "Chinese" finds the simplified entry, as it does for texts. There is no fallback to another
    // entry: a language outside the list gives an empty optional.
    EXPECT_EQ(texts.GetCurLanguageName(), name) << language;
  }
}

// Texts is the text lookup the small utilities take.
TEST_F(TextsTest, ServesAsTheTextLookup) {
  // The call goes through the interface, so this also checks that a Texts can be passed where a
  // TextLookup is wanted.
  const TextLookup& lookup = texts;
  Language("English");
  EXPECT_EQ(lookup.GetText("PlayerHeadChangeMgr_ChangeSucceed"), "Avatar changed!");
}

// A program without a host language (orbit-server) names a text in a language of its choice:
// the host's language plays no part, and a key without a row is the key itself, unlogged.
TEST_F(TextsTest, InLanguageIgnoresTheHostLanguage) {
  std::optional<TextRow> row = FindRow<TextRow>("UIRankingList_selfOrderText");
  ASSERT_TRUE(row.has_value());
  // Set to a language that none of the calls below asks for, so the host's choice would show up in
  // the answers.
  Language("ChineseTraditional");
  EXPECT_EQ(Texts::InLanguage("English", "UIRankingList_selfOrderText"), "Unranked");
  EXPECT_EQ(Texts::InLanguage("Chinese", "UIRankingList_selfOrderText"), row->ChineseSimplified);
  // An unknown tag falls back to English here too.
  EXPECT_EQ(Texts::InLanguage("Klingon", "UIRankingList_selfOrderText"), "Unranked");
  EXPECT_EQ(Texts::InLanguage("English", "NoSuchKey_Anywhere"), "NoSuchKey_Anywhere");
  EXPECT_TRUE(t.host.log.Lines().empty());
}

}  // namespace
}  // namespace orbit
