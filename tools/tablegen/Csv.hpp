#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.hpp"

namespace orbit::tablegen {

struct CsvRecord {
  int line = 0;  // where the record starts
  std::vector<std::string> cells;
};

// One CSV file as spreadsheets save it (RFC 4180): UTF-8 (a leading byte-order mark is
// skipped), comma separated, LF or CRLF line ends, a cell may be quoted with "..." and then
// hold commas, quotes written as "" and line breaks (a line break inside a cell reads as LF
// whichever the file uses). Blank lines are skipped. A file that is not UTF-8 (UTF-16, a NUL
// byte, invalid bytes) or has CR-only line ends gets one error saying so and no records.
struct CsvFile {
  std::string path;  // as shown in messages
  int headerLine = 0;
  std::vector<std::string> header;
  std::vector<CsvRecord> records;
};

// Reads the file; false (with a diagnostic) when it cannot be read or is not well formed.
bool ReadCsv(const std::string& fsPath, const std::string& shownPath, CsvFile& out,
             Diagnostics& diag);

// The same over the file's bytes.
bool ParseCsv(std::string_view text, const std::string& shownPath, CsvFile& out, Diagnostics& diag);

// A cell as the reader reads it back: quoted when it holds a comma, quote or line break, or
// begins with a byte-order mark.
void AppendCsvCell(std::string& out, std::string_view cell);

}  // namespace orbit::tablegen
