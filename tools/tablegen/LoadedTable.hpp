/*
 * Loads the CSV tables into typed rows, with the columns and keys taken from compile-time
 * descriptions of each row type. LoadAll runs LoadTable for each table, which reads the file and
 * hands it to ParseTable; that checks the header first, then parses record by record and drops the
 * bad ones. Problems are gathered in the one Diagnostics passed through, and loading carries on
 * after them. A returned table may therefore be partial, and callers must look at the diagnostics
 * before relying on it.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CellParse.hpp"
#include "Csv.hpp"
#include "DataSource.hpp"
#include "Diagnostics.hpp"
#include "orbit/tables/TableRows.hpp"

namespace orbit::tablegen {

// Calls `f(index, field)` for the columns in kFields order. The comma fold runs left to right, so
// the index is also the column's expected place in the CSV.
template <class Row, class F>
void ForEachColumn(F&& f) {
  std::apply(
      [&](const auto&... field) {
        size_t index = 0;
        (f(index++, field), ...);
      },
      FieldList<Row>::kFields);
}

template <class Row>
constexpr size_t ColumnCount() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(FieldList<Row>::kFields)>>;
}

// A row type without a key sets kKey to nullptr; otherwise kKey is a pointer to the key member.
template <class Row>
constexpr bool kKeyed =
    !std::is_same_v<std::remove_cv_t<decltype(TableTraits<Row>::kKey)>, std::nullptr_t>;

// One table read from its CSV: the rows in file order with their line numbers. The rows'
// texts are views into `csv`, which is never moved once read.
template <class Row>
struct LoadedTable {
  using RowType = Row;
  // Held by pointer so that moving the table leaves the CsvFile where it is; the views in `rows`
  // would dangle if its strings moved.
  std::unique_ptr<CsvFile> csv;
  std::vector<Row> rows;
  // Runs parallel to `rows`: `lines[i]` is the CSV line of `rows[i]`. Rejected records appear in
  // neither, so a position here can differ from the one in `csv->records`.
  std::vector<int> lines;

  const std::string& Path() const { return csv->path; }
  int LastLine() const { return csv->records.empty() ? csv->headerLine : csv->records.back().line; }
};

// Row positions in ascending key order; file order for a table without a key.
template <class Row>
std::vector<size_t> KeyOrder(const LoadedTable<Row>& table) {
  // Sorts positions rather than the rows, so `rows` and `lines` stay in step. ParseTable has
  // dropped repeated keys, so ties cannot make the order vary.
  std::vector<size_t> order(table.rows.size());
  std::iota(order.begin(), order.end(), 0);
  if constexpr (kKeyed<Row>) {
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return table.rows[a].*TableTraits<Row>::kKey < table.rows[b].*TableTraits<Row>::kKey;
    });
  }
  return order;
}

// A header in another shape than the table's columns: cells joined by another separator, or
// the empty columns spreadsheets keep after the last one used. One error saying so, in place
// of an error for every column or row; false then.
template <class Row>
bool CheckHeaderShape(const CsvFile& csv, Diagnostics& diag) {
  const auto& header = csv.header;
  // A one-column table is meant to have a single header cell, so it is exempt.
  if (ColumnCount<Row>() > 1 && header.size() == 1) {
    for (auto [separator, name] : {std::pair{';', "semicolons"}, std::pair{'\t', "tabs"}}) {
      if (header[0].find(separator) == std::string::npos) continue;
      diag.Error(csv.path, csv.headerLine,
                 std::string("the cells are separated by ") + name +
                     ", expected commas: save the sheet as CSV UTF-8 (comma delimited)");
      return false;
    }
  }
  size_t used = header.size();
  while (used > 0 && header[used - 1].empty()) --used;
  // A header that is blank throughout passes here and is left to the column checks in CheckHeader.
  // For `id,name,,` there are 4 cells, 2 of them used, and the error below counts 2 empty columns.
  if (used == header.size() || used == 0) return true;
  size_t empty = header.size() - used;
  diag.Error(csv.path, csv.headerLine,
             "the header ends in " + std::to_string(empty) +
                 (empty == 1 ? " empty column" : " empty columns") + " after \"" +
                 header[used - 1] + "\" (a spreadsheet keeps columns once used), expected the " +
                 std::to_string(ColumnCount<Row>()) + " columns of " +
                 std::string(TableTraits<Row>::kTable) + " only: delete the empty columns");
  return false;
}

// Requires the columns by name and in the row's order, since ParseRecord later reads cells by
// position alone.
template <class Row>
bool CheckHeader(const CsvFile& csv, Diagnostics& diag) {
  if (!CheckHeaderShape<Row>(csv, diag)) return false;
  bool ok = true;
  const auto& header = csv.header;
  for (size_t i = 0; i < header.size(); ++i) {
    // Stops at the first repeated name, because the checks below assume that a name stands in one
    // place only.
    for (size_t j = 0; j < i; ++j) {
      if (header[j] != header[i]) continue;
      diag.Error(csv.path, csv.headerLine,
                 "duplicate column \"" + header[i] + "\" (columns " + std::to_string(j + 1) +
                     " and " + std::to_string(i + 1) + ")");
      return false;
    }
  }
  // With id, name, level expected, the header `id,level` gives two errors: "name" is missing, and
  // column 3 is "" where "level" was expected.
  ForEachColumn<Row>([&](size_t i, const auto& field) {
    if (i < header.size() && header[i] == field.name) return;
    bool elsewhere = false;
    for (const auto& h : header) elsewhere = elsewhere || h == field.name;
    std::string message;
    if (!elsewhere) {
      message = "missing column \"" + std::string(field.name) + "\"";
    } else {
      message = "column " + std::to_string(i + 1) + " is \"" +
                (i < header.size() ? header[i] : "") + "\", expected \"" + std::string(field.name) +
                "\" (columns follow the row's order)";
    }
    diag.Error(csv.path, csv.headerLine, message);
    ok = false;
  });
  // Only columns past the expected count are looked at. A known name found here is out of place,
  // which the loop above has already reported.
  for (size_t i = ColumnCount<Row>(); i < header.size(); ++i) {
    bool known = false;
    ForEachColumn<Row>(
        [&](size_t, const auto& field) { known = known || header[i] == field.name; });
    if (!known) {
      diag.Error(csv.path, csv.headerLine, "extra column \"" + header[i] + "\"");
      ok = false;
    }
  }
  return ok;
}

// On false `row` may be partly filled, so the caller must discard it.
template <class Row>
bool ParseRecord(const CsvFile& csv, const CsvRecord& record, Row& row, Diagnostics& diag) {
  constexpr size_t columns = ColumnCount<Row>();
  bool blank = true;
  for (const std::string& cell : record.cells) blank = blank && cell.empty();
  // In a one-column table an empty cell may be a value like any other, so ParseCell decides there.
  if (blank && columns > 1) {
    diag.Error(csv.path, record.line, "blank row: every cell is empty");
    return false;
  }
  // Must come before the cells are parsed: the loop below indexes `record.cells` by column without
  // a bounds check.
  if (record.cells.size() != columns) {
    diag.Error(csv.path, record.line,
               std::to_string(record.cells.size()) + " cells, expected " + std::to_string(columns) +
                   " (one per column)");
    return false;
  }
  bool ok = true;
  // Goes on after a bad cell, so one run reports all the bad cells of the row.
  ForEachColumn<Row>([&](size_t i, const auto& field) {
    std::string problem = ParseCell(record.cells[i], row.*(field.member));
    if (!problem.empty()) {
      diag.Error(csv.path, record.line, "column \"" + std::string(field.name) + "\": " + problem);
      ok = false;
    }
  });
  return ok;
}

template <class Key>
std::string KeyText(const Key& key) {
  if constexpr (std::is_same_v<Key, std::string_view>) {
    return "\"" + std::string(key) + "\"";
  } else {
    return std::to_string(key);
  }
}

// The key's plain type. Tables without a key get int as a filler, so that the map in ParseTable
// still compiles for them.
template <class Row, bool = kKeyed<Row>>
struct KeyTypeOf {
  using type = int;
};
template <class Row>
struct KeyTypeOf<Row, true> {
  using type = std::remove_cvref_t<decltype(std::declval<const Row&>().*TableTraits<Row>::kKey)>;
};

// A text key must be there and match as written: no space at either end.
inline std::string TextKeyProblem(std::string_view key) {
  // Tested first because front() and back() are undefined on an empty view.
  if (key.empty()) return "empty key";
  auto space = [](char c) { return c == ' ' || c == '\t'; };
  if (space(key.front())) return "key \"" + std::string(key) + "\" begins with a space";
  if (space(key.back())) return "key \"" + std::string(key) + "\" ends with a space";
  return {};
}

// Parses one table read from its CSV; rows that fail are reported and left out.
template <class Row>
LoadedTable<Row> ParseTable(std::unique_ptr<CsvFile> csv, Diagnostics& diag) {
  using Traits = TableTraits<Row>;
  LoadedTable<Row> table;
  table.csv = std::move(csv);
  // A bad header yields a table with no rows, but one that still owns its CSV, so Path() and
  // LastLine() keep working.
  if (!CheckHeader<Row>(*table.csv, diag)) return table;

  // Text keys in this map are views into the CSV's cells, which outlive it. Only records that
  // parsed are entered, so a broken row does not make a later one with its key a duplicate.
  std::map<typename KeyTypeOf<Row>::type, int> firstLine;
  for (const CsvRecord& record : table.csv->records) {
    Row row{};
    if (!ParseRecord(*table.csv, record, row, diag)) continue;
    if constexpr (kKeyed<Row>) {
      const auto& key = row.*Traits::kKey;
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string_view>) {
        if (std::string problem = TextKeyProblem(key); !problem.empty()) {
          diag.Error(table.Path(), record.line,
                     "column \"" + std::string(Traits::kKeyColumn) + "\": " + problem);
          continue;
        }
      }
      auto [it, fresh] = firstLine.emplace(key, record.line);
      if (!fresh) {
        diag.Error(table.Path(), record.line,
                   "duplicate key " + KeyText(key) + " in column \"" +
                       std::string(Traits::kKeyColumn) + "\" (first at line " +
                       std::to_string(it->second) + ")");
        continue;
      }
    }
    table.rows.push_back(row);
    table.lines.push_back(record.line);
  }
  return table;
}

// Reads and parses one table.
template <class Row>
LoadedTable<Row> LoadTable(const DataSource& source, Diagnostics& diag) {
  auto csv = std::make_unique<CsvFile>();
  DataSource::File file = source.Resolve(TableTraits<Row>::kFile);
  if (!ReadCsv(file.fsPath, file.shownPath, *csv, diag)) {
    // The CsvFile is handed over even after a failed read, because Path() and LastLine()
    // dereference `csv`.
    LoadedTable<Row> table;
    table.csv = std::move(csv);
    return table;
  }
  return ParseTable<Row>(std::move(csv), diag);
}

// Turns `std::tuple<A, B>` into `std::tuple<LoadedTable<A>, LoadedTable<B>>`. The general form has
// no definition, so anything but a tuple fails to compile.
template <class Tuple>
struct LoadedTuple;
template <class... Rows>
struct LoadedTuple<std::tuple<Rows...>> {
  using type = std::tuple<LoadedTable<Rows>...>;
};

// Every table of the data folder.
using DataSet = typename LoadedTuple<AllTableRows>::type;

// Fills the set in place, in the order of AllTableRows, which is thus also the order of the
// errors. A table that fails does not keep the later ones from loading.
inline DataSet LoadAll(const DataSource& source, Diagnostics& diag) {
  DataSet set;
  std::apply(
      [&](auto&... table) {
        ((table = LoadTable<typename std::remove_cvref_t<decltype(table)>::RowType>(source, diag)),
         ...);
      },
      set);
  return set;
}

}  // namespace orbit::tablegen
