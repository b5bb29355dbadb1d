/*
 * Checks the text a lobby draws for its screens, and that what is drawn can be used to act on
 * them. Most tests drive an offline Lobby through Execute, take a View from it and turn the widget
 * snapshots into text with WidgetLine or ScreenLines; the table test builds its snapshots by hand
 * and needs no lobby. TakeView hands over what is new since the last call, so the order and number
 * of calls in a test decide what the next view holds. A snapshot's path is also what the click
 * command takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Drawing.hpp"
#include "Lobby.hpp"

namespace orbit::lobby {
namespace {

// Each test gets its own started lobby, so no screen or message carries over. The constructor uses
// EXPECT because gtest's ASSERT macros cannot be used there; after a failed start the test body
// still runs.
struct Drawing : ::testing::Test {
  Drawing() {
    std::string error;
    EXPECT_TRUE(lobby.Start(error)) << error;
  }
  // For steps that must succeed: a refused line is reported with its error, but the test goes on.
  // Tests that expect a refusal call Execute themselves.
  void Run(std::string_view line) {
    Outcome outcome = lobby.Execute(line);
    EXPECT_TRUE(outcome.ok) << line << ": " << outcome.error;
  }
  // Looks only at screens drawn whole, not at the view's changed list, and gives null when nothing
  // matches. The pointer points into the view passed in, so that view must outlive it.
  const host::WidgetSnapshot* Widget(const View& view, std::string_view screen,
                                     std::string_view path) {
    for (const View::Screen& s : view.screens) {
      if (s.id != screen) continue;
      for (const host::WidgetSnapshot& w : s.widgets) {
        if (w.path == path) return &w;
      }
    }
    return nullptr;
  }
  Lobby lobby{LobbyOptions{}, std::make_unique<NoLink>("offline")};
};

TEST_F(Drawing, AScreenIsDrawnWholeWhenItOpensThenOnlyWhatChanged) {
  Run("open Menu/UI_Skin");
  View first = lobby.TakeView();
  ASSERT_EQ(first.screens.size(), 2u);  // the main menu and the skins, both new
  EXPECT_EQ(first.screens[1].id, "Menu/UI_Skin");
  EXPECT_TRUE(first.changed.empty());

  // Taking the first view used up both whole screens, so the new value 321 can only show up as a
  // single changed widget.
  Run("inject L2CUpdateAvatarInfo {\"uiType\":6,\"uiValue\":321}");
  View second = lobby.TakeView();
  EXPECT_TRUE(second.screens.empty());
  ASSERT_EQ(second.changed.size(), 1u);
  EXPECT_EQ(second.changed[0].screen, "Menu/UI_Skin");
  EXPECT_EQ(second.changed[0].widget.path, "Diamond");
  EXPECT_EQ(WidgetLine(second.changed[0].widget, {}, true), "Diamond \"321\"");

  // Nothing changed: nothing drawn. `show` draws a screen whole again.
  View idle = lobby.TakeView();
  EXPECT_TRUE(idle.screens.empty() && idle.changed.empty() && idle.closed.empty());
  Run("show Menu/UI_Skin");
  View again = lobby.TakeView();
  ASSERT_EQ(again.screens.size(), 1u);
  EXPECT_EQ(again.screens[0].id, "Menu/UI_Skin");
  Run("close");
  EXPECT_EQ(lobby.TakeView().closed, std::vector<std::string>{"Menu/UI_Skin"});
}

TEST_F(Drawing, RowsCarryTheirNumberAndTheDrawnPathClicks) {
  Run("open Menu/UI_Skin");
  View view = lobby.TakeView();
  const host::WidgetSnapshot* row = Widget(view, "Menu/UI_Skin", "List|Viewport|Content|Item[2]");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(WidgetLine(*row, {}), "Item[2] (button)");
  // The text is searched for as a substring, so the six blanks are a minimum and a deeper indent
  // matches too. The closing newline makes sure nothing follows "(button)" on the line.
  EXPECT_NE(view.screens[1].tree.find("      Item[2] (button)\n"), std::string::npos);
  Run("click Menu/UI_Skin:" + row->path);
  Run("expect screen Menu/UI_SkinAttr");
}

// The ranking's rows are a table: each row one line, its texts in columns that line up by
// terminal width, so a Chinese name (two columns a character) keeps the cups under each other.
TEST_F(Drawing, RankingRowsAreColumnsAlignedByTerminalWidth) {
  Run("open Menu/UI_RankingList");
  Run(R"(inject L2CAckRankListResult {"uiRankType":1,"uiSelfRank":2,"sRankList":[)"
      R"({"uiPlayerId":"1","szName":"李雷","uiParam":1500,"nTowerWeekNum":12,"uiRank":1},)"
      R"({"uiPlayerId":"2","szName":"Alexander","uiParam":900,"nTowerWeekNum":-3,"uiRank":2},)"
      R"({"uiPlayerId":"3","szName":"韩梅梅abc","uiParam":30,"nTowerWeekNum":0,"uiRank":10}]})");
  Run("show Menu/UI_RankingList");
  View view = lobby.TakeView();
  const View::Screen* ranking = nullptr;
  for (const View::Screen& screen : view.screens) {
    if (screen.id == "Menu/UI_RankingList") ranking = &screen;
  }
  ASSERT_NE(ranking, nullptr);
  std::vector<std::string> rows;
  for (const std::string& line : ScreenLines(ranking->widgets, {})) {
    if (line.find("Item[") != std::string::npos) rows.push_back(line);
  }
  // The widest name takes 9 columns (Alexander, or three characters of 2 plus abc), so 李雷 with its
  // 4 is padded by 5 and then the gap of 2. Item[3] is the place in the list, while the 10 after
  // it is the row's uiRank. The week's number gets a sign and a colour unless it is 0.
  const std::vector<std::string> expected = {
      "          Item[1]  1   李雷       1500  Cosmos V    +12 #00FF00",
      "          Item[2]  2   Alexander  900   Nebula II   -3 #FF0000",
      "          Item[3]  10  韩梅梅abc  30    Bronze III  0",
  };
  EXPECT_EQ(rows, expected);
  // What else a row holds follows it on lines of its own; widgets outside rows are as before.
  std::vector<std::string> lines = ScreenLines(ranking->widgets, {});
  auto row = std::find(lines.begin(), lines.end(), expected[0]);
  ASSERT_NE(row, lines.end());
  EXPECT_EQ(*(row + 1), "            bg [record-JL_hengtiao01] (button)");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      Rank \"2\""), lines.end());
  // The drawn row is clicked by the path it is drawn with.
  Run("click Menu/UI_RankingList:List|Viewport|Content|Item[2]|bg");
}

// Rows numbered in their names (a match result's Row1, Row2) are a table as well; one row is
// none, and rows that hold no text (a tier's stars) draw as they always did.
TEST(ScreenTable, RowsNumberedInTheirNamesAlignAndOneRowIsNoTable) {
  auto widget = [](std::string path, std::string text, bool isText = true) {
    host::WidgetSnapshot snap;
    snap.path = std::move(path);
    // For a path with no '|', rfind gives npos and adding 1 wraps to 0, so the whole path becomes
    // the name.
    snap.name = snap.path.substr(snap.path.rfind('|') + 1);
    snap.color = Color::White();
    // Without the Text component a widget has no text at all, which differs from a Text that is
    // empty: Row2's Score still fills its column as "".
    if (isText) {
      snap.components = 1u << static_cast<unsigned>(gui::ComponentKind::Text);
      snap.text = snap.plain = std::move(text);
    }
    return snap;
  };
  const std::vector<host::WidgetSnapshot> widgets = {
      widget("List", "", false),          widget("List|Row1", "", false),
      widget("List|Row1|Name", "韩梅梅"), widget("List|Row1|Score", "130"),
      widget("List|Row2", "", false),     widget("List|Row2|Name", "Bot 12"),
      widget("List|Row2|Score", ""),      widget("Stars", "", false),
      widget("Stars|Star1", "", false),   widget("Stars|Star2", "", false),
      widget("Group1", "", false),        widget("Group1|Number", "100000001"),
  };
  const std::vector<std::string> expected = {
      "    List",
      "      Row1  韩梅梅  130",
      "      Row2  Bot 12  \"\"",
      "    Stars",
      "      Star1",
      "      Star2",
      "    Group1",
      "      Number \"100000001\"",
  };
  EXPECT_EQ(ScreenLines(widgets, {}), expected);
}

TEST_F(Drawing, NoNameOrTextCanFakeALine) {
  // The raw string leaves the escapes to the JSON parser, so the name really holds a newline,
  // quotes and an escape character.
  Run(R"(inject L2CSendAvatarInfo {"AvatarInfo":{"szPlayerName":"Eve\n  Fake (button) \"x\"\u001b[2J"}})");
  Run("open Menu/UI_Account");
  View view = lobby.TakeView();
  const host::WidgetSnapshot* name = Widget(view, "Menu/UI_Account", "Information|Name");
  ASSERT_NE(name, nullptr);
  for (DrawStyle style : {DrawStyle{}, DrawStyle{.color = true}, DrawStyle{.raw = true}}) {
    EXPECT_EQ(WidgetLine(*name, style), R"(Name "Eve\n  Fake (button) \"x\"\x1b[2J")");
  }
  EXPECT_EQ(view.screens.back().tree.find("\n  Fake"), std::string::npos);
  // The backslash is doubled as well, so a typed backslash followed by t cannot be mistaken for a
  // tab.
  EXPECT_EQ(Escaped("a\tb\\c\rd\x7f"), R"(a\tb\\c\rd\x7f)");
}

TEST_F(Drawing, RichTextIsDrawnAsTheTerminalShowsItAndRawForTools) {
  Run("open Menu/UI_Recharge");
  View view = lobby.TakeView();
  const host::WidgetSnapshot* amount =
      Widget(view, "Menu/UI_Recharge", "List|Viewport|Content|Pack1|Amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(WidgetLine(*amount, {}), "Amount \"80 Gold\"");
  // The colour #000000 becomes 38;2;0;0;0 and its end tag 39, the default foreground; the size tag
  // leaves no trace, and a full reset closes the text.
  EXPECT_EQ(WidgetLine(*amount, {.color = true}),
            "Amount \"80 \033[38;2;0;0;0mGold\033[39m\033[0m\"");
  EXPECT_EQ(WidgetLine(*amount, {.raw = true}),
            "Amount \"80 <color=#000000><size=20>Gold</size></color>\"");
  // A '<' that is no tag stays as typed.
  host::WidgetSnapshot typed = *amount;
  // Only text is replaced and plain keeps its old value, so the line below shows that the coloured
  // form is built from text.
  typed.text = "<script> <b>bold</b>";
  EXPECT_EQ(WidgetLine(typed, {.color = true}), "Amount \"<script> \033[1mbold\033[22m\033[0m\"");
}

TEST_F(Drawing, AButtonIsFoundAndPressedByTheTextItShows) {
  Run("open Menu/UI_Skin");
  Outcome found = lobby.Execute("find Star");
  ASSERT_TRUE(found.ok) << found.error;
  EXPECT_NE(found.text.find("Menu/UI_Skin:List|Viewport|Content|Item[2]|Name\n"), std::string::npos)
      << found.text;
  EXPECT_FALSE(lobby.Execute("find Nothing Shows This").ok);
  // `tree` shows the texts too, as read.
  EXPECT_NE(lobby.Execute("tree").text.find(
                "Menu/UI_Skin:List|Viewport|Content|Item[2]|Name Text \"Blaze Star\"\n"),
            std::string::npos);
  // Three rows say "Morale: 33": one line naming them, and nothing pressed.
  Outcome ambiguous = lobby.Execute("click \"Morale: 33\"");
  EXPECT_FALSE(ambiguous.ok);
  // The paths are those of the rows, which are the controls a click would press, not of the text
  // widgets inside them.
  EXPECT_EQ(
      ambiguous.error,
      "\"Morale: 33\" is shown by 3 controls: Menu/UI_Skin:List|Viewport|Content|Item[3], "
      "Menu/UI_Skin:List|Viewport|Content|Item[4], Menu/UI_Skin:List|Viewport|Content|Item[13]");
  // Pressing a row opens this screen, as the next click shows, so its being closed proves that the
  // ambiguous click pressed nothing.
  Run("expect closed Menu/UI_SkinAttr");
  Run("click \"Blaze Star\"");
  Run("expect screen Menu/UI_SkinAttr");
  EXPECT_NE(lobby.Execute("click \"Not There\"").error.find("no widget 'Not There'"),
            std::string::npos);
}

// A long message is wrapped after the commas between fields, never inside a text.
TEST_F(Drawing, MsgsWrapsALongMessageAtFieldBoundaries) {
  // The commas inside the name are followed by a blank, not by a quote, so a break at one of them
  // would fail the check on how continuation lines start.
  Run(R"(inject L2CSendAvatarInfo {"AvatarInfo":{"szPlayerName":"a, \"quoted\", name","uiDiamond":500}})");
  Outcome msgs = lobby.Execute("msgs 1");
  ASSERT_TRUE(msgs.ok);
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < msgs.text.size(); at = end + 1) {
    end = msgs.text.find('\n', at);
    lines.push_back(msgs.text.substr(at, end - at));
  }
  // At least three lines means at least two breaks, so the loop below has continuations to check.
  ASSERT_GT(lines.size(), 2u) << msgs.text;
  EXPECT_EQ(lines[0].rfind("<- game 1015 LOGIN_SEND_CLIENT_AVATAR_INFO {", 0), 0u);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(lines[i].rfind("    \"", 0), 0u) << lines[i];  // a continuation starts a field
      EXPECT_EQ(lines[i - 1].back(), ',') << lines[i - 1];
    }
    EXPECT_LE(lines[i].size(), 140u) << lines[i];
    // Dropping the four blanks of indent joins the pieces back into the unwrapped message, so the
    // name can be searched for whole.
    joined += i == 0 ? lines[i] : lines[i].substr(4);
  }
  EXPECT_NE(joined.find(R"("szPlayerName":"a, \"quoted\", name")"), std::string::npos) << joined;
}

}  // namespace
}  // namespace orbit::lobby
