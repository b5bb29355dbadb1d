// The table compiler's reader and checks on arbitrary file contents. The first byte picks the
// table the rest is read as; the reader, the row parser and every check then run over it
// (the other tables empty), so only sanitizer faults, hangs and broken invariants stop it:
// - every message about the file is one "path:line: error: ..." line within the file;
// - a file read without errors, written back cell by cell, reads back to the same cells.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Checks.hpp"
#include "DefaultFlags.hpp"
#include "LoadedTable.hpp"

namespace orbit::tablegen {
namespace {

constexpr const char* kPath = "fuzz.csv";

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

void CheckMessages(const Diagnostics& diag, std::string_view text) {
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  std::string prefix = std::string(kPath) + ":";
  for (const std::string& error : diag.Errors()) {
    if (error.find('\n') != std::string::npos) Fail("an error of several lines", error);
    // The checks also name the other tables, which are empty here.
    if (!error.starts_with(prefix)) continue;
    int line = std::atoi(error.c_str() + prefix.size());
    // A missing row is reported one past the last line.
    if (line < 1 || line > lines + 1) Fail("an error outside the file's lines", error);
  }
}

void CheckRoundTrip(const CsvFile& csv) {
  std::string text;
  auto row = [&](const std::vector<std::string>& cells) {
    // A row of one empty cell is written quoted: a blank line is no row at all.
    if (cells.size() == 1 && cells[0].empty()) {
      text += "\"\"\n";
      return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) text.push_back(',');
      AppendCsvCell(text, cells[i]);
    }
    text.push_back('\n');
  };
  row(csv.header);
  for (const CsvRecord& record : csv.records) row(record.cells);
  CsvFile again;
  Diagnostics diag;
  if (!ParseCsv(text, kPath, again, diag)) Fail("written back, it does not read", diag.Errors()[0]);
  bool same = again.header == csv.header && again.records.size() == csv.records.size();
  for (size_t i = 0; same && i < csv.records.size(); ++i) {
    same = again.records[i].cells == csv.records[i].cells;
  }
  if (!same) Fail("written back, it reads differently", text);
}

template <class Row>
void RunTable(std::string_view text) {
  Diagnostics diag;
  auto csv = std::make_unique<CsvFile>();
  bool read = ParseCsv(text, kPath, *csv, diag);
  CheckMessages(diag, text);
  if (!read) return;
  CheckRoundTrip(*csv);
  DataSet set;
  std::apply([](auto&... table) { ((table.csv = std::make_unique<CsvFile>()), ...); }, set);
  std::get<LoadedTable<Row>>(set) = ParseTable<Row>(std::move(csv), diag);
  CheckAll(set, diag);
  CheckMessages(diag, text);
}

template <size_t... I>
void RunTableAt(size_t index, std::string_view text, std::index_sequence<I...>) {
  ((index == I ? RunTable<std::tuple_element_t<I, AllTableRows>>(text) : void()), ...);
}

}  // namespace
}  // namespace orbit::tablegen

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  orbit::fuzz::AddDefaultFlags(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orbit::tablegen;
  if (size == 0) return 0;
  constexpr size_t kTables = std::tuple_size_v<orbit::AllTableRows>;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  RunTableAt(data[0] % kTables, text, std::make_index_sequence<kTables>{});
  return 0;
}
