#pragma once

#include <string>
#include <vector>

#include "Diagnostics.hpp"

namespace orbit::tablegen {

struct CsvRecord {
  int line = 0;
  std::vector<std::string> cells;
};

// One CSV file as designers save it: UTF-8 (a leading byte-order mark is skipped), comma
// separated, LF or CRLF line ends, a cell may be quoted with "..." and a quote inside written
// as "". Blank lines are skipped. A cell never spans lines.
struct CsvFile {
  std::string path;  // as shown in messages
  int headerLine = 0;
  std::vector<std::string> header;
  std::vector<CsvRecord> records;
};

// Reads the file; false (with a diagnostic) when it cannot be read or is not well formed.
bool ReadCsv(const std::string& fsPath, const std::string& shownPath, CsvFile& out,
             Diagnostics& diag);

}  // namespace orbit::tablegen
