/*
 * Produces two reports for designers: what differs between two data folders, and which texts are
 * untranslated or unused. Both read the CSV files as plain cells through ReadTable, for the tables
 * listed in AllTableRows, so a value that would fail typed parsing can still be shown. DiffData
 * compares tables row by row, with a summary of texts by language; Coverage also scans source
 * files for the keys they name. Reports are appended to out and failures to err; the result is 0
 * for nothing to report, 1 for findings and 2 for input that cannot be used.
 */
#include "DesignerReports.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "Csv.hpp"
#include "DataSource.hpp"
#include "Diagnostics.hpp"
#include "LoadedTable.hpp"

namespace orbit::tablegen {

namespace {

namespace fs = std::filesystem;

struct TableFile {
  std::string_view table;
  std::string_view file;
  // True when the first cell identifies a row; otherwise its position does.
  bool keyed;
};

std::vector<TableFile> TableFiles() {
  std::vector<TableFile> files;
  // The values in AllTableRows are made only so the lambda can learn each row type and read its
  // traits.
  std::apply(
      [&](auto... row) {
        (files.push_back(TableFile{TableTraits<decltype(row)>::kTable,
                                   TableTraits<decltype(row)>::kFile, kKeyed<decltype(row)>}),
         ...);
      },
      AllTableRows{});
  return files;
}

constexpr std::string_view kTextsFile = TableTraits<TextRow>::kFile;

// A table's CSV, or none when the file is not there. False with the reason for a file that
// cannot be read as CSV.
bool ReadTable(const std::string& dir, std::string_view file, std::optional<CsvFile>& csv,
               std::string& err) {
  std::string path = DataSource::Join(dir, file);
  // A missing file counts as success with csv left empty, so callers must test csv as well as the
  // result.
  if (!fs::exists(path)) return true;
  Diagnostics diag;
  csv.emplace();
  if (!ReadCsv(path, path, *csv, diag)) {
    for (const std::string& line : diag.Errors()) err += line + "\n";
    return false;
  }
  return true;
}

// Looks the cell up by column name, so the order of columns does not matter. A column the file
// lacks, or a record too short to reach it, gives an empty text, just like an empty cell.
std::string CellOf(const CsvFile& csv, const CsvRecord& record, std::string_view column) {
  for (size_t c = 0; c < csv.header.size() && c < record.cells.size(); ++c) {
    if (csv.header[c] == column) return record.cells[c];
  }
  return {};
}

// Rows by identity: a keyed table's first cell, a list's position from 1.
std::vector<std::pair<std::string, const CsvRecord*>> Identified(const CsvFile& csv, bool keyed) {
  // The pointers lead into csv.records, so the file must stay alive and unchanged while the rows
  // are in use.
  std::vector<std::pair<std::string, const CsvRecord*>> rows;
  for (size_t i = 0; i < csv.records.size(); ++i) {
    const CsvRecord& r = csv.records[i];
    rows.emplace_back(
        keyed ? (r.cells.empty() ? std::string() : r.cells[0]) : "row " + std::to_string(i + 1),
        &r);
  }
  return rows;
}

// Scans from the start, so the first of several rows with the same identity is the one found.
const CsvRecord* FindRow(const std::vector<std::pair<std::string, const CsvRecord*>>& rows,
                         const std::string& id) {
  for (const auto& [key, record] : rows) {
    if (key == id) return record;
  }
  return nullptr;
}

// Quoting as in CSV keeps a comma or line break inside a cell apart from the report's own
// punctuation.
std::string Shown(std::string_view cell) {
  std::string out;
  AppendCsvCell(out, cell);
  return out.empty() ? "(empty)" : out;
}

// Spaces, tabs and line breaks alone count as blank, so a cell holding one space is still
// untranslated.
bool Blank(std::string_view cell) {
  return cell.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string Count(size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word);
}

// The texts' languages: every column after the key.
std::vector<std::string> Languages(const CsvFile& texts) {
  // An empty header has no key column to step over, and begin() + 1 would go past its end.
  return std::vector<std::string>(texts.header.begin() + (texts.header.empty() ? 0 : 1),
                                  texts.header.end());
}

// Sorts each key's change into per-language lists. A text is left untranslated when it is blank
// under a new key, when it was emptied, or when it stayed the same while another language changed.
// If only English changes, every other language that has a text is listed as kept while English
// changed.
void DiffTexts(const CsvFile& before, const CsvFile& after, std::string& out) {
  std::vector<std::string> languages = Languages(after);
  struct Lists {
    std::vector<std::string> changed;
    std::vector<std::string> untranslated;
  };
  std::map<std::string, Lists> byLanguage;
  auto oldRows = Identified(before, true);
  for (const auto& [key, record] : Identified(after, true)) {
    const CsvRecord* old = FindRow(oldRows, key);
    std::vector<std::string> changedIn;
    for (const std::string& language : languages) {
      std::string now = CellOf(after, *record, language);
      if (old == nullptr) {
        // A new key is listed only where its text is blank; its filled texts are not counted as
        // changed, and the table's own report shows the row as added.
        if (Blank(now)) byLanguage[language].untranslated.push_back(key + " (a new key)");
      } else if (now != CellOf(before, *old, language)) {
        if (Blank(now)) {
          byLanguage[language].untranslated.push_back(key + " (emptied)");
        } else {
          byLanguage[language].changed.push_back(key);
          changedIn.push_back(language);
        }
      }
    }
    if (old == nullptr || changedIn.empty()) continue;
    // Needs a second pass, because which languages kept their text is known only once changedIn is
    // complete.
    for (const std::string& language : languages) {
      if (std::find(changedIn.begin(), changedIn.end(), language) != changedIn.end()) continue;
      if (Blank(CellOf(after, *record, language))) continue;  // said above
      std::string joined;
      for (const std::string& other : changedIn) joined += (joined.empty() ? "" : ", ") + other;
      byLanguage[language].untranslated.push_back(key + " (kept while " + joined + " changed)");
    }
  }
  out += "texts by language:\n";
  for (const std::string& language : languages) {
    // Indexing creates empty lists for a language without entries, so it is still printed with
    // zero counts.
    const Lists& lists = byLanguage[language];
    out += "  " + language + ": " + Count(lists.changed.size(), "changed") + ", " +
           Count(lists.untranslated.size(), "left untranslated") + "\n";
    for (const std::string& key : lists.changed) out += "    changed       " + key + "\n";
    for (const std::string& key : lists.untranslated) out += "    untranslated  " + key + "\n";
  }
}

// One table's differences; false when there are none.
bool DiffTable(const TableFile& table, const std::optional<CsvFile>& before,
               const std::optional<CsvFile>& after, std::string& out) {
  std::string title = std::string(table.table) + " (" + std::string(table.file) + ")";
  // A table missing from both folders counts as the same.
  if (!before && !after) return false;
  if (!before || !after) {
    const CsvFile& only = before ? *before : *after;
    out += title + ": " + (before ? "removed" : "added") + ", " +
           Count(only.records.size(), "rows") + "\n";
    return true;
  }
  std::vector<std::string> lines;
  for (const std::string& column : after->header) {
    if (std::find(before->header.begin(), before->header.end(), column) == before->header.end()) {
      lines.push_back("  column added    " + column);
    }
  }
  for (const std::string& column : before->header) {
    if (std::find(after->header.begin(), after->header.end(), column) == after->header.end()) {
      lines.push_back("  column removed  " + column);
    }
  }
  // All columns of both files: the new order first, then those that were removed. Cells in a
  // removed column thus show as going to "(empty)" next to the line that names the column.
  std::vector<std::string> columns = after->header;
  for (const std::string& column : before->header) {
    if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
      columns.push_back(column);
    }
  }
  // Rows of a list have only their position as identity. Putting x before a and b therefore shows
  // rows 1 and 2 as changed and row 3 as added, while in a keyed table the same insertion is one
  // added row.
  auto oldRows = Identified(*before, table.keyed);
  auto newRows = Identified(*after, table.keyed);
  size_t added = 0;
  size_t removed = 0;
  size_t changed = 0;
  for (const auto& [id, record] : newRows) {
    const CsvRecord* old = FindRow(oldRows, id);
    if (old == nullptr) {
      ++added;
      lines.push_back("  + " + id + " (line " + std::to_string(record->line) + ")");
      continue;
    }
    std::string cells;
    for (const std::string& column : columns) {
      std::string was = CellOf(*before, *old, column);
      std::string now = CellOf(*after, *record, column);
      if (was == now) continue;
      cells += (cells.empty() ? "" : "; ") + column + ": " + Shown(was) + " -> " + Shown(now);
    }
    if (!cells.empty()) {
      ++changed;
      lines.push_back("  ~ " + id + " (line " + std::to_string(record->line) + "): " + cells);
    }
  }
  // The loop above sees only rows that still exist, so removed ones need this pass the other way.
  for (const auto& [id, record] : oldRows) {
    if (FindRow(newRows, id) == nullptr) {
      ++removed;
      lines.push_back("  - " + id + " (was line " + std::to_string(record->line) + ")");
    }
  }
  // Rows of a keyed table or whole columns that only moved leave no line, so such a table counts
  // as the same.
  if (lines.empty()) return false;
  out += title + ": " + Count(added, "added") + ", " + Count(removed, "removed") + ", " +
         Count(changed, "changed") + "\n";
  for (const std::string& line : lines) out += line + "\n";
  return true;
}

// Every .hpp and .cpp file under dir, in a stable order.
std::vector<fs::path> SourceFiles(const std::string& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext == ".hpp" || ext == ".cpp") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The ordinary string literals of a source (raw strings and character literals are skipped;
// a literal is taken as written, escapes and all, which keys never hold).
void Literals(std::string_view text, std::vector<std::string_view>& found) {
  // Each branch leaves i on the last character it used up, and the loop then steps past it.
  // Comments must be recognised so that a quote inside one does not open a literal, and literals
  // so that two slashes inside one do not start a comment.
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) return;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) return;
      // Moves onto the closing slash. Otherwise that slash could be read together with the next
      // character as the start of another comment.
      ++i;
    } else if (c == '\'') {
      // A character literal, or a digit separator (1'000): skipped either way.
      if (i + 2 < text.size() && text[i + 1] == '\\') {
        i = text.find('\'', i + 2);
      } else if (i + 2 < text.size() && text[i + 2] == '\'') {
        // Goes to the closing quote, so a double quote written as a character does not open a
        // string.
        i += 2;
      }
      if (i == std::string_view::npos) return;
    } else if (c == '"') {
      if (i > 0 && text[i - 1] == 'R') {  // R"delim( ... )delim"
        size_t open = text.find('(', i);
        if (open == std::string_view::npos) return;
        // The end is built from the delimiter: for R"x( it is )x", so a plain quote inside the raw
        // string does not end it.
        std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
        i = text.find(close, open);
        if (i == std::string_view::npos) return;
        i += close.size() - 1;
        continue;
      }
      size_t end = i + 1;
      // Stops at a line break too, so a lone quote cannot swallow the lines after it. A backslash
      // takes the next character with it, which keeps an escaped quote inside the literal and may
      // carry end past the size; the test below allows for that.
      while (end < text.size() && text[end] != '"' && text[end] != '\n') {
        end += text[end] == '\\' ? 2 : 1;
      }
      if (end >= text.size()) return;
      found.push_back(text.substr(i + 1, end - i - 1));
      i = end;
    }
  }
}

struct CodeKeys {
  // Owns its strings, because the literals found are views of a file's text that is gone once the
  // next file is read. The transparent comparison allows lookup by view.
  std::set<std::string, std::less<>> literals;
  std::vector<std::string> familyPrefixes;
  size_t files = 0;
};

CodeKeys ScanSources(const std::string& dir) {
  CodeKeys keys;
  for (const fs::path& path : SourceFiles(dir)) {
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    ++keys.files;
    std::vector<std::string_view> literals;
    Literals(text, literals);
    for (std::string_view literal : literals) keys.literals.emplace(literal);
    // TextKeyFamily kName{"Prefix", first, last}
    for (size_t at = text.find("TextKeyFamily "); at != std::string::npos;
         at = text.find("TextKeyFamily ", at + 1)) {
      size_t open = text.find_first_of("{(;", at);
      // A semicolon before any bracket means the match has no initializer to read a prefix from.
      if (open == std::string::npos || text[open] == ';') continue;
      size_t quote = text.find('"', open);
      size_t end = quote == std::string::npos ? quote : text.find('"', quote + 1);
      // The quote must be the first thing after the opening bracket, apart from spaces, line
      // breaks and more brackets. This keeps a string from further down the file from being taken
      // as the prefix.
      if (end == std::string::npos || text.find_first_not_of(" \n{(", open) != quote) continue;
      keys.familyPrefixes.push_back(text.substr(quote + 1, end - quote - 1));
    }
  }
  return keys;
}

bool NamedByFamily(std::string_view key, const std::vector<std::string>& prefixes) {
  for (const std::string& prefix : prefixes) {
    // At least one digit must follow the prefix, and nothing but digits. With the prefix "Item_",
    // "Item_12" matches while "Item_" and "Item_12a" do not.
    if (key.size() > prefix.size() && key.starts_with(prefix) &&
        key.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

int DiffData(const std::string& oldDir, const std::string& newDir, std::string& out,
             std::string& err) {
  for (const std::string& dir : {oldDir, newDir}) {
    if (!fs::is_directory(dir)) {
      err += dir + ": not a folder\n";
      return 2;
    }
  }
  bool differ = false;
  size_t same = 0;
  std::string texts;
  for (const TableFile& table : TableFiles()) {
    std::optional<CsvFile> before;
    std::optional<CsvFile> after;
    if (!ReadTable(oldDir, table.file, before, err) || !ReadTable(newDir, table.file, after, err)) {
      // Tables already compared stay in out, so after a 2 the report may be incomplete.
      return 2;
    }
    bool changed = DiffTable(table, before, after, out);
    differ |= changed;
    same += !changed;
    // Collected apart from out, so that the summary by language follows all the tables.
    if (table.file == kTextsFile && before && after) DiffTexts(*before, *after, texts);
  }
  out += texts;
  out += Count(same, same == 1 ? "table" : "tables") + " the same\n";
  return differ ? 1 : 0;
}

int Coverage(const std::string& dataDir, const std::string& sourceDir, std::string& out,
             std::string& err) {
  std::optional<CsvFile> texts;
  if (!ReadTable(dataDir, kTextsFile, texts, err)) return 2;
  if (!texts) {
    err += DataSource::Join(dataDir, kTextsFile) + ": not there\n";
    return 2;
  }
  if (!fs::is_directory(sourceDir)) {
    err += sourceDir + ": not a folder of sources (--source SRC_DIR)\n";
    return 2;
  }
  // Stays true only while every language is filled and every key is named somewhere; it decides
  // the exit code at the end.
  bool full = true;
  out += std::string(kTextsFile) + ": " + Count(texts->records.size(), "keys") + "\n";
  std::vector<std::string> languages = Languages(*texts);
  for (const std::string& language : languages) {
    std::vector<std::string> missing;
    for (const CsvRecord& record : texts->records) {
      if (Blank(CellOf(*texts, record, language))) missing.push_back(record.cells[0]);
    }
    full &= missing.empty();
    out += language + ": " + Count(missing.size(), "without a translation") + "\n";
    for (const std::string& key : missing) out += "  " + key + "\n";
  }

  CodeKeys code = ScanSources(sourceDir);
  // Holds whole cells of every table but the texts, which would otherwise make each key name
  // itself. A key counts as used only when it fills a cell completely.
  std::set<std::string, std::less<>> inTables;
  for (const TableFile& table : TableFiles()) {
    if (table.file == kTextsFile) continue;
    std::optional<CsvFile> csv;
    if (!ReadTable(dataDir, table.file, csv, err)) return 2;
    if (!csv) continue;
    for (const CsvRecord& record : csv->records)
      inTables.insert(record.cells.begin(), record.cells.end());
  }
  std::vector<std::string> unused;
  size_t byCode = 0;
  size_t byTables = 0;
  for (const CsvRecord& record : texts->records) {
    const std::string& key = record.cells[0];
    // The code is asked first, either by a literal equal to the key or by a numbered family. Table
    // cells are tried only for keys it does not name, so no key is counted twice and byTables
    // holds just the additional ones.
    bool named = code.literals.contains(key) || NamedByFamily(key, code.familyPrefixes);
    byCode += named;
    if (!named && inTables.contains(key)) {
      ++byTables;
      continue;
    }
    if (!named) unused.push_back(key);
  }
  full &= unused.empty();
  out += "keys no code or table names: " + std::to_string(unused.size()) + "\n";
  for (const std::string& key : unused) out += "  " + key + "\n";
  out += "(" + Count(byCode, "keys") + " named by the code in " + Count(code.files, "files") +
         " under " + sourceDir + ", " + Count(code.familyPrefixes.size(), "numbered families") +
         " among them; " + Count(byTables, "more") + " by table cells)\n";
  return full ? 0 : 1;
}

}  // namespace orbit::tablegen
