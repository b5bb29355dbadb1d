#include "Csv.hpp"

#include <fstream>
#include <sstream>
#include <string_view>

namespace orbit::tablegen {
namespace {

// Splits one line into cells; false on a quote that is not closed or not followed by a comma.
bool SplitLine(std::string_view line, std::vector<std::string>& cells, std::string& problem) {
  cells.clear();
  size_t i = 0;
  while (true) {
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i >= line.size()) {
          problem = "quoted cell is not closed";
          return false;
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell.push_back(line[i++]);
      }
      if (i < line.size() && line[i] != ',') {
        problem = "text after a closing quote";
        return false;
      }
    } else {
      size_t end = line.find(',', i);
      if (end == std::string_view::npos) end = line.size();
      cell.assign(line.substr(i, end - i));
      i = end;
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

}  // namespace

bool ReadCsv(const std::string& fsPath, const std::string& shownPath, CsvFile& out,
             Diagnostics& diag) {
  out.path = shownPath;
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) {
    diag.Error(shownPath, 0, "cannot read the file");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  std::string_view rest(text);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);

  bool ok = true;
  int lineNo = 0;
  std::vector<std::string> cells;
  while (!rest.empty()) {
    size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    ++lineNo;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::string problem;
    if (!SplitLine(line, cells, problem)) {
      diag.Error(shownPath, lineNo, problem);
      ok = false;
      continue;
    }
    if (out.headerLine == 0) {
      out.headerLine = lineNo;
      out.header = cells;
    } else {
      out.records.push_back(CsvRecord{lineNo, cells});
    }
  }
  if (out.headerLine == 0) {
    diag.Error(shownPath, 1, "no header row");
    return false;
  }
  return ok;
}

}  // namespace orbit::tablegen
