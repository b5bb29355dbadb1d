// orbit_tablegen's reports for designers on copies of the real data: --diff between the data
// and a copy with a changed row, a removed row, a removed translation, a text changed in one
// language only and a new key; --coverage of that copy, and of a small tree of sources that
// names keys in each way the code can (and in ways that do not count).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orbit {
namespace {

namespace fs = std::filesystem;

// The tests only read this folder; edits go to the copy the fixture makes. The path comes from the
// build as a macro.
const std::string kData = ORBIT_DATA_DIR;

struct ToolRun {
  int code;
  std::string out;
};

// Runs the tool in a shell and returns its exit code with all it printed. Error output is merged
// into the same text, so a test can look for a complaint as well as a report. The shell splits
// args, so paths in it must hold no spaces or shell characters.
ToolRun Tablegen(const std::string& args) {
  std::string command = std::string(ORBIT_TABLEGEN) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  // A read of 0 bytes ends the loop. The buffer has no terminating null, so exactly n bytes are
  // appended.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // pclose waits for the tool and gives a wait status, not an exit code. The code can be taken
  // from it only after a normal exit; a run killed by a signal becomes -1, which no test expects.
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces the whole file and ends every line with a newline, the last one too. The folder must
// exist already.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& line : lines) out << line << '\n';
}

// The line of `path` that starts with prefix, replaced (or removed when `with` is empty);
// returns its 1-based number.
int Edit(const fs::path& path, const std::string& prefix, const std::string& with) {
  std::vector<std::string> lines = ReadLines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Callers end the prefix with the comma after the key, so the whole key is matched:
    // "40100101," does not match a longer id that starts with the same digits. Only the first
    // match is edited.
    if (!lines[i].starts_with(prefix)) continue;
    if (with.empty()) {
      // Lines below a removed one move up by one, so a number returned by an earlier Edit may no
      // longer hold. Do removals first.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      lines[i] = with;
    }
    WriteLines(path, lines);
    return static_cast<int>(i + 1);
  }
  // This marks the test as failed but lets it run on, with 0 as the line number.
  ADD_FAILURE() << path << " has no line starting with " << prefix;
  return 0;
}

// Each test gets its own fixture, and so a fresh copy of the data that it may edit freely.
struct TableReports : ::testing::Test {
  TableReports() {
    // A run that died early may have left a folder with the same process id. The parent must then
    // exist before the copy, which creates only the data folder itself.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(kData, changed, fs::copy_options::recursive);
  }
  ~TableReports() override { fs::remove_all(root); }

  // The process id keeps test programs running side by side apart. root must stay declared above
  // changed, which is built from it.
  fs::path root =
      fs::path(::testing::TempDir()) / ("orbit-table-reports-" + std::to_string(::getpid()));
  fs::path changed = root / "data";
  std::string source = kData + "/../src";
};

// Makes one edit of each kind and compares the whole diff report, so order, counts and line
// numbers are all fixed by it.
TEST_F(TableReports, DiffShowsRowsPerTableAndTextsPerLanguage) {
  fs::path items = changed / "tables/cfg_item.csv";
  fs::path texts = changed / "texts.csv";
  Edit(items, "40100101,", "");
  // Only MaxLayed differs from the real row, 999 to 500. Another changed cell would add to the
  // expected line.
  int itemLine = Edit(items, "40100102,",
                      "40100102,cfg_item_Name_40100102,1,102,1,500,0,7,1,0,0,0,0,"
                      "Assets/ABRes/UI/Common/Texture/interface_2,skin-SZ_huobi");
  // Only the simplified text changes. The other two repeat the old ones, so both are reported as
  // kept while the Chinese moved on.
  int rankLine = Edit(texts, "UIRankingList_selfNameText,",
                      "UIRankingList_selfNameText,我的名次,我的排名,My Ranking");
  // The trailing comma leaves the English cell in place but empty.
  int lockLine = Edit(texts, "UIShop_StateTextUnlock,", "UIShop_StateTextUnlock,未解锁,未解鎖,");
  std::vector<std::string> lines = ReadLines(texts);
  lines.push_back("Designer_UnusedKey,未用,未用,Unused");
  WriteLines(texts, lines);
  // The new key is the last line, so its number equals the count of lines, header included.
  const int newLine = static_cast<int>(lines.size());

  // Exit code 1 means differences were found. The 19 tables the same and the 2 changed add up to
  // the 21 of the next run.
  ToolRun diff = Tablegen("--diff " + kData + " " + changed.string());
  EXPECT_EQ(diff.code, 1);
  EXPECT_EQ(
      diff.out,
      "cfg_texts (texts.csv): 1 added, 0 removed, 2 changed\n"
      "  ~ UIRankingList_selfNameText (line " +
          std::to_string(rankLine) +
          "): ChineseSimplified: 我的排名 -> 我的名次\n"
          "  ~ UIShop_StateTextUnlock (line " +
          std::to_string(lockLine) +
          "): English: Locked -> (empty)\n"
          "  + Designer_UnusedKey (line " +
          std::to_string(newLine) +
          ")\n"
          "cfg_item (tables/cfg_item.csv): 0 added, 1 removed, 1 changed\n"
          "  ~ 40100102 (line " +
          std::to_string(itemLine) +
          "): MaxLayed: 999 -> 500\n"
          "  - 40100101 (was line 2)\n"
          "texts by language:\n"
          "  ChineseSimplified: 1 changed, 0 left untranslated\n"
          "    changed       UIRankingList_selfNameText\n"
          "  ChineseTraditional: 0 changed, 1 left untranslated\n"
          "    untranslated  UIRankingList_selfNameText (kept while ChineseSimplified changed)\n"
          "  English: 0 changed, 2 left untranslated\n"
          "    untranslated  UIRankingList_selfNameText (kept while ChineseSimplified changed)\n"
          "    untranslated  UIShop_StateTextUnlock (emptied)\n"
          "19 tables the same\n");

  ToolRun same = Tablegen("--diff " + kData + " " + kData);
  EXPECT_EQ(same.code, 0);
  EXPECT_NE(same.out.find("\n21 tables the same\n"), std::string::npos) << same.out;

  // The changed copy's coverage: the emptied English text, the new key no one names.
  ToolRun coverage = Tablegen("--coverage " + changed.string() + " --source " + source);
  EXPECT_EQ(coverage.code, 1);
  EXPECT_NE(coverage.out.find("ChineseSimplified: 0 without a translation\n"
                              "ChineseTraditional: 0 without a translation\n"
                              "English: 1 without a translation\n"
                              "  UIShop_StateTextUnlock\n"),
            std::string::npos)
      << coverage.out;
  // Cut from the heading on, because UIShop_StateTextUnlock also stands in the list of missing
  // English texts above it. Without the heading, substr throws and the test fails.
  std::string unused = coverage.out.substr(coverage.out.find("keys no code or table names"));
  EXPECT_NE(unused.find("\n  Designer_UnusedKey\n"), std::string::npos) << coverage.out;
  // Named by a literal, by a numbered family, by a table cell: none of them listed.
  for (const char* named :
       {"UIShop_StateTextUnlock", "ServerErrMgr_ShopResult0", "cfg_item_Name_40100102"}) {
    // The two spaces and the newline make this match a whole list entry, not part of a longer key.
    EXPECT_EQ(unused.find(std::string("  ") + named + "\n"), std::string::npos) << named;
  }
  ToolRun real = Tablegen("--coverage " + kData + " --source " + source);
  EXPECT_EQ(real.out.find("Designer_UnusedKey"), std::string::npos);
  EXPECT_NE(real.out.find("English: 0 without a translation\n"), std::string::npos) << real.out;
}

// The ways the code names a key, and look-alikes that do not: a comment, a raw string, a
// character literal holding a quote before a real literal.
TEST_F(TableReports, CoverageCountsLiteralsFamiliesAndCellsOnly) {
  fs::path data = root / "small";
  fs::create_directories(data / "tables");
  WriteLines(data / "texts.csv",
             {"key,ChineseSimplified,ChineseTraditional,English", "Named_Literal,甲,甲,A",
              "Named_InComment,乙,乙,B", "Named_InRawString,丙,丙,C", "Family_Result3,丁,丁,D",
              "Family_ResultX,戊,戊,E", "Named_InTable,己,己,F", "Named_AfterQuoteChar,庚,庚,"});
  // The header is taken from the real table, so the small one has the same columns. Its only row
  // names a key in the second cell.
  WriteLines(data / "tables/cfg_item.csv", {ReadLines(kData + "/tables/cfg_item.csv")[0],
                                            "1,Named_InTable,1,101,1,999,0,7,1,0,0,0,0,path,icon"});
  fs::path src = root / "src";
  fs::create_directories(src / "ui");
  // The family covers the numbers 0 to 12, so it names Family_Result3 but not Family_ResultX. In
  // the last line neither the quoted quote nor the digit separator in 1'000 may hide the real
  // literal after it.
  WriteLines(src / "ui/Screen.cpp",
             {"// Named_InComment is said here only", "/* and \"Named_InComment\" here */",
              "auto a = GetText(\"Named_Literal\");", "const char* r = R\"x(Named_InRawString)x\";",
              "constexpr TextKeyFamily kResults{\"Family_Result\", 0, 12};",
              "char q = '\"'; int n = 1'000; auto b = TextKey(\"Named_AfterQuoteChar\");"});
  WriteLines(src / "ui/Screen.txt", {"\"Named_InComment\""});  // not a source file

  ToolRun r = Tablegen("--coverage " + data.string() + " --source " + src.string());
  EXPECT_EQ(r.code, 1);
  // The comparison stops before the first line that opens with a parenthesis. Of 7 keys, 4 are
  // named: by a literal, the family, the table cell and the literal after the quote character.
  EXPECT_EQ(r.out.substr(0, r.out.find("\n(")),
            "texts.csv: 7 keys\n"
            "ChineseSimplified: 0 without a translation\n"
            "ChineseTraditional: 0 without a translation\n"
            "English: 1 without a translation\n"
            "  Named_AfterQuoteChar\n"
            "keys no code or table names: 3\n"
            "  Named_InComment\n"
            "  Named_InRawString\n"
            "  Family_ResultX");

  // Exit code 2 is for a call the tool cannot carry out, apart from 1 for a report with findings.
  // The two calls below lack the second folder and combine coverage with an overlay.
  ToolRun noSource =
      Tablegen("--coverage " + data.string() + " --source " + (root / "none").string());
  EXPECT_EQ(noSource.code, 2);
  EXPECT_NE(noSource.out.find("not a folder of sources"), std::string::npos) << noSource.out;
  EXPECT_EQ(Tablegen("--diff " + data.string()).code, 2);
  EXPECT_EQ(Tablegen("--coverage " + data.string() + " --overlay " + data.string()).code, 2);
}

}  // namespace
}  // namespace orbit
