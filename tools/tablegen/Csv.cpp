/*
 * Turns the bytes of a CSV file into a header and records, and writes single cells in quoted or
 * bare form. ReadCsv loads the file and hands its bytes to ParseCsv, which drops a leading
 * byte-order mark, lets CheckEncoding accept or refuse the whole text, and then pulls records from
 * a Reader. The encoding pass has to come first, because Reader would take a CR without LF as cell
 * text. A malformed quoted cell makes the result false but does not end the loop, so errors in
 * later records are reported in the same run.
 */
#include "Csv.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "orbit/util/Utf8.hpp"

namespace orbit::tablegen {
namespace {

std::string ByteText(unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

// One error for a file that is not UTF-8 text with LF or CRLF line ends; false then.
bool CheckEncoding(std::string_view text, const std::string& path, Diagnostics& diag) {
  // Tested first because these bytes are not valid UTF-8 either and would otherwise get the less
  // telling message below.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    diag.Error(path, 1,
               "the file is UTF-16 (it starts with a UTF-16 byte-order mark); save it as "
               "UTF-8");
    return false;
  }
  int line = 1;
  size_t lineStart = 0;
  // The position of the first bad byte; for text that is valid throughout it equals the size,
  // which the loop never reaches.
  size_t valid = Utf8ValidPrefix(text);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Counts bytes from the start of the line, beginning at 1, so a multi-byte character moves the
    // column by more than one.
    auto where = [&] { return "column " + std::to_string(i - lineStart + 1); };
    // NUL is valid UTF-8, so the prefix test alone would let it through.
    if (c == '\0') {
      diag.Error(path, line,
                 "NUL byte in " + where() + ": the file is not UTF-8 text (UTF-16?); " +
                     "save it as UTF-8");
      return false;
    }
    if (i == valid) {
      diag.Error(path, line,
                 "the file is not UTF-8: byte " + ByteText(static_cast<unsigned char>(c)) + " in " +
                     where() + " begins no valid UTF-8 character; save it as UTF-8");
      return false;
    }
    if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      diag.Error(path, line, "a line ends with CR alone; save the file with LF or CRLF line ends");
      return false;
    }
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return true;
}

// Reads records one after another; a quoted cell may run over several lines.
class Reader {
 public:
  Reader(std::string_view text, const std::string& path, Diagnostics& diag)
      : text_(text), path_(path), diag_(diag) {}

  bool AtEnd() const { return i_ >= text_.size(); }
  int Line() const { return line_; }

  // Skips blank lines; false at the end of the text.
  bool SkipBlankLines() {
    while (!AtEnd()) {
      if (text_[i_] == '\n') {
        ++i_;
        ++line_;
      } else if (text_.substr(i_).starts_with("\r\n")) {
        i_ += 2;
        ++line_;
      } else {
        return true;
      }
    }
    return false;
  }

  // One record from here to its line end; false (reported) on a malformed quoted cell. After a
  // false the reader stands at the next line, or at the end for a quote never closed.
  bool Record(std::vector<std::string>& cells) {
    cells.clear();
    while (true) {
      std::string cell;
      // A quote opens a quoted cell only as the first character; in a"b it is plain text.
      if (!AtEnd() && text_[i_] == '"') {
        if (!Quoted(cell)) return false;
      } else {
        while (!AtEnd() && text_[i_] != ',' && !AtLineEnd()) cell.push_back(text_[i_++]);
      }
      cells.push_back(std::move(cell));
      if (AtEnd()) return true;
      if (AtLineEnd()) {
        SkipLineEnd();
        return true;
      }
      // A comma always starts another cell, even at the end of the text: a,"b,c", gives the three
      // cells a, then b,c and then an empty one.
      ++i_;  // the comma
    }
  }

 private:
  // Reads text_[i_] unchecked, so callers test AtEnd() first.
  bool AtLineEnd() const {
    return text_[i_] == '\n' ||
           (text_[i_] == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n');
  }
  void SkipLineEnd() {
    i_ += text_[i_] == '\r' ? 2 : 1;
    ++line_;
  }

  bool Quoted(std::string& cell) {
    // Kept because line_ moves on with line breaks inside the cell, while the error should point
    // at the opening quote.
    int opened = line_;
    ++i_;
    while (true) {
      if (AtEnd()) {
        diag_.Error(path_, opened, "quoted cell is not closed");
        return false;
      }
      char c = text_[i_];
      if (c == '"') {
        // A doubled quote stands for one and does not close the cell: "a""b" reads as a"b.
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '"') {
          cell.push_back('"');
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      if (AtLineEnd()) {
        cell.push_back('\n');
        SkipLineEnd();
        continue;
      }
      cell.push_back(c);
      ++i_;
    }
    if (!AtEnd() && text_[i_] != ',' && !AtLineEnd()) {
      diag_.Error(path_, line_, "text after a closing quote");
      while (!AtEnd() && !AtLineEnd()) ++i_;
      if (!AtEnd()) SkipLineEnd();
      return false;
    }
    return true;
  }

  // A view and two references, none of them owned: the text, path and diagnostics must outlive the
  // reader.
  std::string_view text_;
  const std::string& path_;
  Diagnostics& diag_;
  size_t i_ = 0;
  int line_ = 1;
};

}  // namespace

bool ParseCsv(std::string_view text, const std::string& shownPath, CsvFile& out,
              Diagnostics& diag) {
  out.path = shownPath;
  // Left in place, the mark would become part of the first header name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!CheckEncoding(text, shownPath, diag)) return false;

  bool ok = true;
  Reader reader(text, shownPath, diag);
  std::vector<std::string> cells;
  while (reader.SkipBlankLines()) {
    int line = reader.Line();
    if (!reader.Record(cells)) {
      ok = false;
      continue;
    }
    if (out.headerLine == 0) {
      out.headerLine = line;
      out.header = cells;
    } else {
      out.records.push_back(CsvRecord{line, cells});
    }
  }
  if (out.headerLine == 0) {
    // When a malformed record was the reason for finding no header, its own error has already been
    // reported.
    if (ok) diag.Error(shownPath, 1, "no header row");
    return false;
  }
  return ok;
}

bool ReadCsv(const std::string& fsPath, const std::string& shownPath, CsvFile& out,
             Diagnostics& diag) {
  out.path = shownPath;
  // Binary mode keeps CR and LF as they are in the file, so the line end check sees the real
  // bytes.
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) {
    diag.Error(shownPath, 0, "cannot read the file");
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The temporary string lives until ParseCsv returns, and the cells are copies, so nothing in out
  // points into it.
  return ParseCsv(buffer.str(), shownPath, out, diag);
}

void AppendCsvCell(std::string& out, std::string_view cell) {
  // A leading byte-order mark is quoted too: as a file's first bytes, bare, it would be read
  // as the mark and dropped.
  if (cell.find_first_of(",\"\n\r") == std::string_view::npos && !cell.starts_with('"') &&
      !cell.starts_with("\xEF\xBB\xBF")) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace orbit::tablegen
