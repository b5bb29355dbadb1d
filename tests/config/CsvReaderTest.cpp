// The table compiler's CSV reader on its own: what spreadsheets write (RFC 4180) reads back
// cell for cell, and a file that is not UTF-8 text gets exactly one error saying what it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Csv.hpp"

namespace orbit::tablegen {
namespace {

using Cells = std::vector<std::string>;

// What one parse leaves behind, kept together because the diagnostics object is local to Parse.
struct Read {
  bool ok;
  CsvFile file;
  std::vector<std::string> errors;
};

// Runs the reader under the fixed name t.csv, which is why the expected errors begin with that
// name.
Read Parse(std::string_view text) {
  Read r;
  Diagnostics diag;
  r.ok = ParseCsv(text, "t.csv", r.file, diag);
  r.errors = diag.Errors();
  return r;
}

TEST(CsvReader, ReadsQuotedCellsOverSeveralLinesWithQuotesInside) {
  // The line is the one on which the record starts, counted from 1, with line ends inside quoted
  // cells and blank lines counted too.
  struct Record {
    int line;
    Cells cells;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<Record> records;
  };
  const Case cases[] = {
      {"LF file, LF in a cell",
       "k,v\n\"a\nb\",\"say \"\"hi\"\"\"\nc,d\n",
       {{2, {"a\nb", "say \"hi\""}}, {4, {"c", "d"}}}},
      {"CRLF file, CRLF in a cell",
       "k,v\r\n\"a\r\nb\",z\r\n\r\nc,\"\"\r\n",
       {{2, {"a\nb", "z"}}, {5, {"c", ""}}}},
      {"commas, blank lines inside a cell",
       "k,v\n\"1,2\",\"x\n\n,y\"\n",
       {{2, {"1,2", "x\n\n,y"}}}},
      {"byte-order mark, no final line end", "\xEF\xBB\xBFk,v\n1,\"2\"", {{2, {"1", "2"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r = Parse(c.text);
    EXPECT_TRUE(r.ok);
    // The message is evaluated only when the check fails, so errors[0] is read only when there is
    // an error.
    EXPECT_TRUE(r.errors.empty()) << r.errors[0];
    EXPECT_EQ(r.file.header, (Cells{"k", "v"}));
    // The loop below indexes both lists with the same i, so a different count has to end the test
    // here.
    ASSERT_EQ(r.file.records.size(), c.records.size());
    for (size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(r.file.records[i].line, c.records[i].line);
      EXPECT_EQ(r.file.records[i].cells, c.records[i].cells);
    }
  }
}

TEST(CsvReader, AFileThatIsNotUtf8TextGetsOneErrorSayingSo) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  // The s suffix keeps the full length of texts that contain NUL bytes; a plain literal would end
  // at the first one. Columns count bytes from 1: in the Latin-1 case 0xE9 follows "1,caf" and so
  // stands in column 6. An unclosed quote is reported on the line where it opens, here 3, not
  // where the text ends.
  const Case cases[] = {
      {"UTF-16 with its mark", "\xFF\xFEk\0,\0v\0\n\0"s,
       "t.csv:1: error: the file is UTF-16 (it starts with a UTF-16 byte-order mark); save it "
       "as UTF-8"},
      {"UTF-16 without a mark", "k\0,\0v\0\n\0"s,
       "t.csv:1: error: NUL byte in column 2: the file is not UTF-8 text (UTF-16?); save it as "
       "UTF-8"},
      {"a NUL byte", "k,v\n1,a\0b\n"s,
       "t.csv:2: error: NUL byte in column 4: the file is not UTF-8 text (UTF-16?); save it as "
       "UTF-8"},
      {"Latin-1", "k,v\n1,caf\xE9\n",
       "t.csv:2: error: the file is not UTF-8: byte 0xE9 in column 6 begins no valid UTF-8 "
       "character; save it as UTF-8"},
      {"an overlong form", "k,v\n1,\xC0\xAF\n",
       "t.csv:2: error: the file is not UTF-8: byte 0xC0 in column 3 begins no valid UTF-8 "
       "character; save it as UTF-8"},
      {"CR-only line ends", "k,v\r1,2\r3,4\r",
       "t.csv:1: error: a line ends with CR alone; save the file with LF or CRLF line ends"},
      {"a quote never closed", "k,v\n1,2\n3,\"4\n5,6\n",
       "t.csv:3: error: quoted cell is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r = Parse(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
  }
}

TEST(CsvReader, CellsWrittenBackReadTheSame) {
  // The cells cover a separator, quotes, a line end, a lone quote and text beyond ASCII.
  const Cells cells = {"", "plain", "a,b", "say \"hi\"", "two\nlines", "\"", "名字"};
  std::string text = "k\n";
  for (size_t i = 0; i < cells.size(); ++i) {
    AppendCsvCell(text, cells[i]);
    text += "\n";
  }
  Read r = Parse(text);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.file.records.size(), cells.size() - 1);  // the empty cell is a blank line
  for (size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(r.file.records[i - 1].cells, Cells{cells[i]});
}

// A header whose first cell is a byte-order mark written back as the file's first bytes.
TEST(CsvReader, ALeadingByteOrderMarkCellWrittenBackReadsTheSame) {
  std::string text;
  // The reader drops a bare mark at the start of a file, so this cell keeps its mark only if
  // AppendCsvCell writes it in a form the reader can tell apart.
  AppendCsvCell(text, "\xEF\xBB\xBFk");
  text += "\n1\n";
  Read r = Parse(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.file.header, Cells{"\xEF\xBB\xBFk"});
}

}  // namespace
}  // namespace orbit::tablegen
