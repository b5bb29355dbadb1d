// The table compiler on broken copies of the real data: each break must fail with the file
// and line of the fault. A broken table is written into an overlay folder, which replaces the
// data file of the same name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace orbit {
namespace {

namespace fs = std::filesystem;

// Starts every path passed to the tool and every path expected in its messages, so the two agree
// character for character.
const std::string kData = ORBIT_DATA_DIR;

// Splits at each line feed and drops it. A quoted cell with a line break therefore covers several
// elements, and a file that can't be opened gives an empty list without a failure.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// 1-based line of the first line of a data file that starts with `prefix`.
int LineOf(const std::string& relative, const std::string& prefix) {
  // Searches the real data, not the broken copy. An edit that moves lines needs a correction by
  // the caller, such as the -1 after a deleted row.
  auto lines = ReadLines(kData + "/" + relative);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(prefix)) return static_cast<int>(i + 1);
  }
  // Records the failure but lets the test run on; 0 is no valid line number, so the expected
  // message can't match by accident.
  ADD_FAILURE() << relative << " has no line starting with " << prefix;
  return 0;
}

using Lines = std::vector<std::string>;

// Changes the first matching line only. The prefix should end in its comma: "2," finds key 2 but
// not key 20. The line stays one element even when the new text holds line breaks, so later
// indexes don't move.
void Replace(Lines& lines, const std::string& prefix, const std::string& with) {
  for (auto& line : lines) {
    if (line.starts_with(prefix)) {
      line = with;
      return;
    }
  }
  ADD_FAILURE() << "no line starts with " << prefix;
}

// Removes every line with the prefix and, unlike Replace, stays silent when there is none. The
// lines after a removed one move up by one.
void Delete(Lines& lines, const std::string& prefix) {
  std::erase_if(lines, [&](const std::string& l) { return l.starts_with(prefix); });
}

// The first skin of the equipment table with another extra-attribute cell, and the error the
// compiler gives for that cell.
void SetFirstSkinAddAttr(Lines& lines, const std::string& cell) {
  Replace(lines, "30010010,",
          "30010010,cfg_equip_Name_30010010,1," + cell +
              ",2~100,2~15600,0,1,Assets/ABRes/Entity/Cell/star01/planet01,planet_blue,0,0,0,0,0,"
              "0,10010");
}
// The edited row stays on its line, so the number looked up in the real table also holds for the
// broken copy.
std::string FirstSkinAddAttrError(const std::string& file, const std::string& reason) {
  return file + ":" + std::to_string(LineOf("tables/cfg_equip.csv", "30010010,")) +
         ": error: column \"addAttr\": " + reason + "\n";
}

// The error for an empty text of the settings title in one language column.
std::string EmptyTextError(const std::string& file, const std::string& column) {
  return file + ":" + std::to_string(LineOf("texts.csv", "UI_GameSetting_Title,")) +
         ": error: column \"" + column + "\": empty text of \"UI_GameSetting_Title\"\n";
}

// One way to damage a data file and the exact error it must cause. The edit gets the file's lines
// with the header at index 0; the expected text is built afterwards from the path of the damaged
// copy, since messages begin with that path.
struct Break {
  const char* name;
  std::string file;  // relative to the data folder
  std::function<void(Lines&)> edit;
  std::function<std::string(const std::string& broken)> expected;  // stderr, minus the count
};

struct Result {
  int exitCode;
  std::string out;
  std::string err;
};

// Gives each test a scratch folder and runs the table compiler as a separate process. WriteBroken
// puts a damaged copy into the overlay, Check runs the tool over data and overlay, and Tablegen
// collects the exit code and both output streams.
class TableCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's folders.
    dir_ = fs::path(::testing::TempDir()) /
           ("tablegen_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The inner tables folder must exist beforehand, because opening an output stream creates no
    // folders.
    fs::create_directories(dir_ / "overlay" / "tables");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Overlay() const { return (dir_ / "overlay").string(); }

  // Copies a real data file into the overlay with the edit applied and returns its path. The path
  // is joined the way the tool prints it, and the stream is closed on return, so the file is
  // complete before the tool reads it.
  std::string WriteBroken(const Break& b) {
    Lines lines = ReadLines(kData + "/" + b.file);
    b.edit(lines);
    std::string path = Overlay() + "/" + b.file;
    std::ofstream out(path);
    for (const auto& line : lines) out << line << "\n";
    return path;
  }

  Result Check(bool withOverlay) {
    std::string args = "--check \"" + kData + "\"";
    if (withOverlay) args += " --overlay \"" + Overlay() + "\"";
    return Tablegen(args);
  }

  // Runs the tool through the shell with both streams sent to files, then reads them back. Each
  // call overwrites these files, so a test may call it repeatedly. Paths are quoted because they
  // may contain spaces.
  Result Tablegen(const std::string& args) {
    std::string out = (dir_ / "out.txt").string();
    std::string err = (dir_ / "err.txt").string();
    std::string command = std::string("\"") + ORBIT_TABLEGEN + "\" " + args;
    command += " >\"" + out + "\" 2>\"" + err + "\"";
    int status = std::system(command.c_str());
    // The status from std::system is a wait status, not the exit code itself; WEXITSTATUS extracts
    // the code the tool ended with.
    return {WEXITSTATUS(status), ReadAll(out), ReadAll(err)};
  }

  // The captured output lies here beside the overlay folder, not in it, so the tool never meets it
  // as a data file.
  fs::path dir_;
};

TEST_F(TableCompilerTest, RealDataIsSound) {
  Result r = Check(false);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The table count is fixed, so adding or removing a table means changing this line; the row
  // count between the two checked ends is left open.
  EXPECT_TRUE(r.out.starts_with("21 tables, ")) << r.out;
  EXPECT_TRUE(r.out.ends_with(" rows: no errors\n")) << r.out;
}

TEST_F(TableCompilerTest, EachBreakNamesFileAndLine) {
  // Path of the undamaged table: when only texts.csv is in the overlay, an error about an
  // equipment row names the file in the data folder.
  const std::string equip = kData + "/tables/cfg_equip.csv";
  const Break breaks[] = {
      {"duplicate key", "tables/cfg_headicon.csv", [](Lines& l) { l.push_back(l[1]); },
       [](const std::string& f) {
         return f + ":7: error: duplicate key 1 in column \"index\" (first at line 2)\n";
       }},
      {"gap in the rank tiers", "tables/cfg_rankcupdata.csv",
       [](Lines& l) {
         Replace(l, "7,95,114,",
                 "7,96,114,cfg_rankcupdata_m_cupNum_7,1,1,"
                 "Assets/ABRes/UI/Common/Texture/rank,rank_small_2,rank_2,2,2");
       },
       [](const std::string& f) {
         return f + ":8: error: rank tiers must tile 0..1550: tier 7 starts at 96, expected 95\n";
       }},
      {"top tier short of 1550", "tables/cfg_rankcupdata.csv",
       [](Lines& l) {
         Replace(l, "46,1550,1550,",
                 "46,1550,1549,cfg_rankcupdata_m_cupNum_46,0,0,Assets/ABRes/UI/Common/Texture/"
                 "rank,rank_small_10,rank_10,10,0");
       },
       [](const std::string& f) {
         // One edit breaks two rules: 1549 lies below the tier's own start, and the last tier no
         // longer reaches 1550. Both errors are expected, in this order.
         return f + ":47: error: tier 46 ends (1549) below its start (1550)\n" + f +
                ":47: error: rank tiers must tile 0..1550: the last tier ends at 1549\n";
       }},
      {"text key without a text", "texts.csv",
       [](Lines& l) { Delete(l, "cfg_equip_Name_30010010,"); },
       [&](const std::string& f) {
         // The error belongs to the row that uses the key, not to the file that lost it; the
         // damaged texts file is named only at the end.
         return equip + ":" + std::to_string(LineOf("tables/cfg_equip.csv", "30010010,")) +
                ": error: column \"Name\": text key \"cfg_equip_Name_30010010\" has no row in " +
                f + "\n";
       }},
      {"placeholders differ", "texts.csv",
       [](Lines& l) {
         Replace(l, "UIShop_buyLV,", "UIShop_buyLV,%s级可购买,%s級可購買,Buyable later");
       },
       [](const std::string& f) {
         return f + ":" + std::to_string(LineOf("texts.csv", "UIShop_buyLV,")) +
                ": error: placeholders of \"UIShop_buyLV\" differ: ChineseSimplified has \"%s\", "
                "English has \"\"\n";
       }},
      {"missing strengthening key", "tables/cfg_equipstrengthen.csv",
       [](Lines& l) { Delete(l, "20017,"); },
       [](const std::string& f) {
         // The row is gone, so the error is given at the line it used to occupy. The key splits as
         // 2 x 10000 + 17.
         return f + ":" + std::to_string(LineOf("tables/cfg_equipstrengthen.csv", "20017,")) +
                ": error: missing strengthening key 20017 (curve 2, level 17)\n";
       }},
      {"missing column", "tables/cfg_goldTopup.csv",
       [](Lines& l) {
         // Cuts the last cell from the rows as well as the header, so the cell counts still agree
         // and the missing name is the only fault.
         for (auto& line : l) line = line.substr(0, line.rfind(','));
       },
       [](const std::string& f) { return f + ":1: error: missing column \"icon\"\n"; }},
      {"extra column", "tables/cfg_headicon.csv",
       [](Lines& l) {
         for (auto& line : l) line += ",x";
         l[0] = "index,iconId,iconType,note";
       },
       [](const std::string& f) { return f + ":1: error: extra column \"note\"\n"; }},
      // A name quoted over two lines stays one error line, the line break written out.
      {"extra column over two lines", "tables/cfg_headicon.csv",
       [](Lines& l) {
         for (auto& line : l) line += ",x";
         l[0] = "index,iconId,iconType,\"a";
         l.insert(l.begin() + 1, "note\"");
       },
       [](const std::string& f) { return f + ":1: error: extra column \"a\\nnote\"\n"; }},
      {"short row", "tables/cfg_headicon.csv", [](Lines& l) { l[3] = "3,30060030"; },
       [](const std::string& f) {
         return f + ":4: error: 2 cells, expected 3 (one per column)\n";
       }},
      {"bad number", "tables/cfg_goldTopup.csv",
       [](Lines& l) { Replace(l, "2,", "2,cfg_goldTopup_2,5OO,30 RMB,500gold,recharge-02"); },
       [](const std::string& f) {
         // The cell holds two capital letters O in place of zeros, so reading just the leading 5
         // as a number would be wrong.
         return f + ":3: error: column \"goldNum\": \"5OO\" is not a whole number\n";
       }},
      {"bad attribute cell", "tables/cfg_equip.csv",
       [](Lines& l) { SetFirstSkinAddAttr(l, "3-30"); },
       [](const std::string& f) {
         return FirstSkinAddAttrError(
             f, "\"3-30\" is not \"0\" or a list of id~amount pairs joined by \";\"");
       }},
      {"empty attribute cell", "tables/cfg_equip.csv", [](Lines& l) { SetFirstSkinAddAttr(l, ""); },
       [](const std::string& f) {
         return FirstSkinAddAttrError(f, "empty cell, expected \"0\" or a list of id~amount pairs");
       }},
      {"missile groups that do not add up", "tables/cfg_MissileCount.csv",
       [](Lines& l) { Replace(l, "13,", "13,4,6,3,3,2,,,,,,"); },
       [](const std::string& f) {
         // The second cell, 4, is the number of groups and is not added: 6 + 3 + 3 + 2 = 14,
         // against the 13 in the first cell.
         return f + ":14: error: groups add up to 14, expected totalarmy 13\n";
       }},
      {"gap in a galaxy", "tables/cfg_galaxy.csv", [](Lines& l) { Delete(l, "10001,"); },
       [](const std::string& f) {
         // With row 10001 deleted, row 10002 sits one line higher than in the real file, hence the
         // -1. It carries sortId 4 where 3 is now due.
         return f + ":" + std::to_string(LineOf("tables/cfg_galaxy.csv", "10002,") - 1) +
                ": error: sortId of galaxy 0 must run 1, 2, 3... without gaps: found 4, "
                "expected 3\n";
       }},
      {"quote not closed", "tables/cfg_headicon.csv", [](Lines& l) { l[2] = "2,\"30060020,1"; },
       [](const std::string& f) { return f + ":3: error: quoted cell is not closed\n"; }},
      // Key arithmetic on any 32-bit cell: the expected values are shown as they are, never
      // wrapped (and no signed overflow stops a sanitizer build without a file and line).
      {"strengthening type beyond 32-bit keys", "tables/cfg_equipstrengthen.csv",
       [](Lines& l) { Replace(l, "10000,", "10000,300000,0,1,0"); },
       [](const std::string& f) {
         // 300000 x 10000 + 0 = 3000000000, which is above the 32-bit maximum of 2147483647 and
         // must still be printed in full.
         return f +
                ":2: error: key 10000 is not uiStrengthenTypeId x 10000 + uiStrengthenLevel "
                "(3000000000)\n";
       }},
      {"a tier ending at the largest count", "tables/cfg_rankcupdata.csv",
       [](Lines& l) {
         Replace(l, "7,95,114,",
                 "7,95,2147483647,cfg_rankcupdata_m_cupNum_7,1,1,"
                 "Assets/ABRes/UI/Common/Texture/rank,rank_small_2,rank_2,2,2");
       },
       [](const std::string& f) {
         // The fault shows at the tier after the edited one: 2147483647 + 1 must come out as
         // 2147483648, not as a negative number.
         return f + ":9: error: rank tiers must tile 0..1550: tier 8 starts at 115, expected " +
                "2147483648\n";
       }},
      {"a blank key row", "texts.csv", [](Lines& l) { l.insert(l.begin() + 3, ",,,"); },
       [](const std::string& f) { return f + ":4: error: blank row: every cell is empty\n"; }},
      {"an empty key", "texts.csv", [](Lines& l) { l.insert(l.begin() + 3, ",a,b,c"); },
       [](const std::string& f) { return f + ":4: error: column \"key\": empty key\n"; }},
      {"a key with a trailing space", "texts.csv",
       [](Lines& l) { Replace(l, "UIShop_buyLV,", "UIShop_buyLV ,%s级可购买,%s級可購買,%s"); },
       [](const std::string& f) {
         return f + ":" + std::to_string(LineOf("texts.csv", "UIShop_buyLV,")) +
                ": error: column \"key\": key \"UIShop_buyLV \" ends with a space\n";
       }},
      // Every language column of a text needs its text: an empty one would show nothing.
      {"an empty simplified text", "texts.csv",
       [](Lines& l) { Replace(l, "UI_GameSetting_Title,", "UI_GameSetting_Title,,設定,Settings"); },
       [](const std::string& f) { return EmptyTextError(f, "ChineseSimplified"); }},
      {"an empty traditional text", "texts.csv",
       [](Lines& l) { Replace(l, "UI_GameSetting_Title,", "UI_GameSetting_Title,设置,,Settings"); },
       [](const std::string& f) { return EmptyTextError(f, "ChineseTraditional"); }},
      {"an empty English text", "texts.csv",
       [](Lines& l) { Replace(l, "UI_GameSetting_Title,", "UI_GameSetting_Title,设置,設定,"); },
       [](const std::string& f) { return EmptyTextError(f, "English"); }},
      {"every text of a row empty", "texts.csv",
       [](Lines& l) { Replace(l, "UI_GameSetting_Title,", "UI_GameSetting_Title,,\"\","); },
       [](const std::string& f) {
         // A bare empty cell and a quoted empty one count the same, and each language column gets
         // its own error, in column order.
         return EmptyTextError(f, "ChineseSimplified") + EmptyTextError(f, "ChineseTraditional") +
                EmptyTextError(f, "English");
       }},
      // A file saved in another shape is one error saying what it looks like, not one per
      // column or row.
      {"a semicolon-separated file", "tables/cfg_goldTopup.csv",
       [](Lines& l) {
         for (auto& line : l) std::replace(line.begin(), line.end(), ',', ';');
       },
       [](const std::string& f) {
         return f +
                ":1: error: the cells are separated by semicolons, expected commas: save the "
                "sheet as CSV UTF-8 (comma delimited)\n";
       }},
      {"a tab-separated file", "tables/cfg_goldTopup.csv",
       [](Lines& l) {
         for (auto& line : l) std::replace(line.begin(), line.end(), ',', '\t');
       },
       [](const std::string& f) {
         return f +
                ":1: error: the cells are separated by tabs, expected commas: save the "
                "sheet as CSV UTF-8 (comma delimited)\n";
       }},
      {"trailing empty columns", "tables/cfg_goldTopup.csv",
       [](Lines& l) {
         for (auto& line : l) line += ",,,";
       },
       [](const std::string& f) {
         return f +
                ":1: error: the header ends in 3 empty columns after \"icon\" (a spreadsheet "
                "keeps columns once used), expected the 6 columns of cfg_goldTopup only: delete "
                "the empty columns\n";
       }},
      {"one trailing empty column in texts", "texts.csv",
       [](Lines& l) {
         for (auto& line : l) line += ",";
       },
       [](const std::string& f) {
         // The table made from texts.csv goes by the name cfg_texts in messages, unlike the file
         // itself.
         return f +
                ":1: error: the header ends in 1 empty column after \"English\" (a spreadsheet "
                "keeps columns once used), expected the 4 columns of cfg_texts only: delete "
                "the empty columns\n";
       }},
      {"an empty blocked word", "tables/cfg_blockingWords.csv",
       [](Lines& l) { l.insert(l.begin() + 2, "\"\""); },
       [](const std::string& f) { return f + ":3: error: empty blocked word\n"; }},
      {"a duplicate header column", "tables/cfg_headicon.csv",
       [](Lines& l) { l[0] = "index,iconId,iconId"; },
       [](const std::string& f) {
         // Columns are counted from 1. The header keeps three cells, so the row lengths still fit
         // and only the repeated name is at fault.
         return f + ":1: error: duplicate column \"iconId\" (columns 2 and 3)\n";
       }},
      {"a text that is not UTF-8", "texts.csv",
       [](Lines& l) { Replace(l, "UIShop_buyLV,", "UIShop_buyLV,%s caf\xE9,%s,%s"); },
       [](const std::string& f) {
         // The column counts bytes from 1: "UIShop_buyLV," takes 13 and "%s caf" takes 6, which
         // puts the bad byte at 20. In UTF-8, 0xE9 must be followed by continuation bytes, and a
         // comma is not one.
         return f + ":" + std::to_string(LineOf("texts.csv", "UIShop_buyLV,")) +
                ": error: the file is not UTF-8: byte 0xE9 in column 20 begins no valid UTF-8 "
                "character; save it as UTF-8\n";
       }},
      // A designer's line break inside a text: the record spans three lines, and the lines
      // after it keep their numbers.
      {"a text over several lines", "texts.csv",
       [](Lines& l) {
         Replace(l, "UIShop_buyLV,",
                 "UIShop_buyLV,\"%s级\n可购买\",\"%s級\r\n可購買\",\"Buyable \"\"later\"\" %s\"");
         // The replaced text is still one element, so the next element is the row after the whole
         // record. That row is cut to a single cell to provoke an error whose line number can be
         // checked.
         for (size_t i = 0; i + 1 < l.size(); ++i) {
           if (l[i].starts_with("UIShop_buyLV,")) l[i + 1] = "only_a_key";
         }
       },
       [](const std::string& f) {
         // The record fills its own line and the two after it, so the cut row is three lines below
         // the start of the record.
         return f + ":" + std::to_string(LineOf("texts.csv", "UIShop_buyLV,") + 3) +
                ": error: 1 cells, expected 4 (one per column)\n";
       }},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.name);
    // Empties the overlay between breaks; a damaged file left from the previous one would add its
    // own errors.
    fs::remove_all(Overlay());
    fs::create_directories(fs::path(Overlay()) / "tables");
    std::string broken = WriteBroken(b);
    Result r = Check(true);
    EXPECT_EQ(r.exitCode, 1);
    std::string expected = b.expected(broken);
    // Each expected error ends in one line feed, so counting them gives the total the tool must
    // print. The line break written out as a backslash and n doesn't count.
    size_t errors = static_cast<size_t>(std::count(expected.begin(), expected.end(), '\n'));
    // Compares the whole error stream, so an extra follow-up error fails the test just as a
    // missing one does.
    EXPECT_EQ(r.err, expected + std::to_string(errors) + " error(s) in the tables\n");
    EXPECT_EQ(r.out, "");
  }
}

// The exit code tells the cases apart: 0 for a row found, 1 for a key the table lacks, 2 for an
// unknown table name.
TEST_F(TableCompilerTest, PrintFailsOnWhatItCannotFind) {
  const std::string equip = kData + "/tables/cfg_equip.csv";
  struct Case {
    std::string table, key;
    int exitCode;
    std::string out, err;
  };
  const Case cases[] = {
      {"cfg_equip", "30010020", 0,
       equip + ":" + std::to_string(LineOf("tables/cfg_equip.csv", "30010020,")) + "\n", ""},
      {"cfg_equip", "30010021", 1, "", equip + ": no row with key 30010021\n"},
      {"cfg_equipp", "30010020", 2, "", "no table named cfg_equipp\n"},
  };
  for (const Case& c : cases) {
    Result r = Tablegen("--print " + c.table + " " + c.key + " \"" + kData + "\"");
    EXPECT_EQ(r.exitCode, c.exitCode) << c.table << " " << c.key;
    EXPECT_TRUE(r.out.starts_with(c.out)) << r.out;
    // Any output starts with an empty string, so the check above can't notice output where none is
    // expected; this one does.
    EXPECT_EQ(r.out.empty(), c.out.empty()) << r.out;
    EXPECT_EQ(r.err, c.err);
  }
}

// A folder that holds no data is one error naming it, not one per table it lacks.
TEST_F(TableCompilerTest, AWrongFolderIsOneErrorNamingIt) {
  const std::string missing = (dir_ / "no-such-folder").string();
  const std::string empty = (dir_ / "overlay" / "tables").string();  // exists, holds no data
  const std::string noData = ": error: no such data folder (expected texts.csv and tables/ in it)";
  struct Case {
    std::string args, error;
  };
  // The same check guards --print as well as --check, and a missing overlay is refused even when
  // the data folder is good, not treated as an empty one.
  const Case cases[] = {
      {"--check \"" + missing + "\"", missing + noData},
      {"--check \"" + empty + "\"", empty + noData},
      {"--print cfg_equip 30010020 \"" + missing + "\"", missing + noData},
      {"--check \"" + kData + "\" --overlay \"" + missing + "\"",
       missing + ": error: no such overlay folder"},
  };
  for (const Case& c : cases) {
    Result r = Tablegen(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_EQ(r.err, c.error + "\n1 error(s) in the tables\n") << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

// A file in the overlay that matches no table must be reported; otherwise a misspelled name would
// leave the real table in use unnoticed.
TEST_F(TableCompilerTest, AStrayFileIsNoTable) {
  // The unnamed stream is destroyed at the end of this statement, so the file is written out
  // before the tool starts.
  std::ofstream(Overlay() + "/tables/cfg_equipp.csv") << "Id\n1\n";
  Result r = Check(true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, Overlay() +
                       "/tables/cfg_equipp.csv:1: error: not a design table (no row type "
                       "names this file)\n1 error(s) in the tables\n");
}

}  // namespace
}  // namespace orbit
