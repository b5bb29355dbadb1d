// orbit_tablegen: checks the designers' tables and compiles them into C++.
//
//   orbit_tablegen --check DATA_DIR [--overlay DIR]     check every table, print what is wrong
//   orbit_tablegen --generate OUT_DIR DATA_DIR          check, then write one source per table
//   orbit_tablegen --print TABLE KEY DATA_DIR           show one row, column by column
//   orbit_tablegen --diff OLD_DATA NEW_DATA             what changed between two data folders
//   orbit_tablegen --coverage DATA_DIR [--source SRC]   untranslated texts, keys nothing names
//
// Messages read "file:line: error: ..."; the exit code is 0 when the data is sound, 1 when it
// is not and 2 on a usage error.
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Checks.hpp"
#include "DesignerReports.hpp"
#include "Emitter.hpp"
#include "LoadedTable.hpp"

namespace orbit::tablegen {
namespace {

int Usage() {
  std::fputs(
      "usage: orbit_tablegen --check DATA_DIR [--overlay DIR]\n"
      "       orbit_tablegen --generate OUT_DIR DATA_DIR [--overlay DIR]\n"
      "       orbit_tablegen --print TABLE KEY DATA_DIR [--overlay DIR]\n"
      "       orbit_tablegen --diff OLD_DATA NEW_DATA\n"
      "       orbit_tablegen --coverage DATA_DIR [--source SRC_DIR]\n",
      stderr);
  return 2;
}

int Report(const Diagnostics& diag) {
  for (const std::string& line : diag.Errors()) std::fprintf(stderr, "%s\n", line.c_str());
  if (!diag.Empty()) std::fprintf(stderr, "%zu error(s) in the tables\n", diag.Errors().size());
  return diag.Empty() ? 0 : 1;
}

size_t RowCount(const DataSet& set) {
  size_t n = 0;
  std::apply([&](const auto&... table) { ((n += table.rows.size()), ...); }, set);
  return n;
}

// Prints the CSV record of one row: keyed tables by key, lists by position from 1.
// Returns 1 when the table has no such row, 2 when there is no such table.
int Print(const DataSet& set, std::string_view tableName, std::string_view key) {
  const auto& texts = std::get<LoadedTable<TextRow>>(set);
  std::unordered_map<std::string_view, const TextRow*> textIndex;
  for (const TextRow& row : texts.rows) textIndex.emplace(row.key, &row);
  bool found = false;
  bool printed = false;
  std::apply(
      [&](const auto&... table) {
        auto one = [&](const auto& t) {
          using Row = typename std::remove_cvref_t<decltype(t)>::RowType;
          if (TableTraits<Row>::kTable != tableName || !t.csv) return;
          found = true;
          const auto& records = t.csv->records;
          for (size_t i = 0; i < records.size(); ++i) {
            bool match = kKeyed<Row> ? records[i].cells.size() > 0 && records[i].cells[0] == key
                                     : std::to_string(i + 1) == key;
            if (!match) continue;
            std::printf("%s:%d\n", t.Path().c_str(), records[i].line);
            const auto& header = t.csv->header;
            for (size_t c = 0; c < header.size() && c < records[i].cells.size(); ++c) {
              const std::string& cell = records[i].cells[c];
              std::printf("  %s = %s", header[c].c_str(), cell.c_str());
              auto text = textIndex.find(cell);
              if (cell.starts_with("cfg_") && text != textIndex.end()) {
                std::printf("  -> %.*s | %.*s | %.*s",
                            static_cast<int>(text->second->ChineseSimplified.size()),
                            text->second->ChineseSimplified.data(),
                            static_cast<int>(text->second->ChineseTraditional.size()),
                            text->second->ChineseTraditional.data(),
                            static_cast<int>(text->second->English.size()),
                            text->second->English.data());
              }
              std::printf("\n");
            }
            printed = true;
            return;
          }
          std::fprintf(stderr, "%s: no row with key %.*s\n", t.Path().c_str(),
                       static_cast<int>(key.size()), key.data());
        };
        (one(table), ...);
      },
      set);
  if (!found) {
    std::fprintf(stderr, "no table named %.*s\n", static_cast<int>(tableName.size()),
                 tableName.data());
    return 2;
  }
  return printed ? 0 : 1;
}

// --diff and --coverage: reports on the data, which need not pass the checks.
int RunReport(std::string_view mode, const std::vector<std::string_view>& positional,
              std::string_view sourceDir) {
  std::string out;
  std::string err;
  int status = 0;
  if (mode == "--diff") {
    if (positional.size() != 2 || !sourceDir.empty()) return Usage();
    status = DiffData(std::string(positional[0]), std::string(positional[1]), out, err);
  } else {
    if (positional.size() != 1) return Usage();
    std::string data(positional[0]);
    std::string source =
        sourceDir.empty() ? DataSource::Join(data, "../src") : std::string(sourceDir);
    status = Coverage(data, source, out, err);
  }
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  return status;
}

int Run(const std::vector<std::string_view>& args) {
  DataSource source;
  std::string_view sourceDir;
  std::vector<std::string_view> positional;
  std::string_view mode;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--overlay" && i + 1 < args.size()) {
      source.overlayDir = std::string(args[++i]);
    } else if (args[i] == "--source" && i + 1 < args.size()) {
      sourceDir = args[++i];
    } else if (args[i].starts_with("--")) {
      if (!mode.empty()) return Usage();
      mode = args[i];
    } else {
      positional.push_back(args[i]);
    }
  }
  if (mode == "--diff" || mode == "--coverage") {
    if (!source.overlayDir.empty()) return Usage();
    return RunReport(mode, positional, sourceDir);
  }
  if (!sourceDir.empty()) return Usage();
  size_t wanted = mode == "--check" ? 1 : mode == "--generate" ? 2 : mode == "--print" ? 3 : 0;
  if (wanted == 0 || positional.size() != wanted) return Usage();
  source.dataDir = std::string(positional.back());

  Diagnostics diag;
  if (!CheckFolders(source, diag)) return Report(diag);
  DataSet set = LoadAll(source, diag);
  CheckNoStrayFiles(source, diag);
  // Rules across rows and tables only run on tables that read cleanly: a row dropped for a bad
  // cell would otherwise show up again as a gap or a missing reference.
  if (diag.Empty()) CheckAll(set, diag);
  if (mode == "--print") {
    int printed = Print(set, positional[0], positional[1]);
    return printed != 0 ? printed : Report(diag);
  }
  if (!diag.Empty()) return Report(diag);
  if (mode == "--generate" && !EmitAll(set, std::string(positional[0]), diag)) return Report(diag);
  if (mode == "--check") {
    std::printf("%zu tables, %zu rows: no errors\n", std::tuple_size_v<DataSet>, RowCount(set));
  }
  return 0;
}

}  // namespace
}  // namespace orbit::tablegen

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return orbit::tablegen::Run(args);
}
