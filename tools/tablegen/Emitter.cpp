/*
 * Turns loaded data tables into C++ source text, one .cpp per table plus a header of the text
 * keys, all written as constant data. For each table, EmitAll sorts the rows with KeyOrder, builds
 * the lookup indexes over that order, renders the source and writes it to disk. Index slots hold
 * positions in the sorted order, so the same order vector must go to BuildIndexes and to Source.
 * Packed tables take a separate path, in which texts gather in one blob and rows are made on
 * access. BlockedWordsSource runs the same steps on a plain word list and returns the text instead
 * of writing it.
 */
#include "Emitter.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "IndexBuilder.hpp"

namespace orbit::tablegen {
namespace {

// Control characters become octal escapes of exactly three digits. An octal escape ends after
// three digits, so a digit that follows in the text stays separate: a line feed followed by "1"
// gives \0121, read back as the line feed and then 1. A hex escape would swallow following hex
// digits. The suffix is empty where the output must be a plain literal.
void AppendLiteral(std::string& out, std::string_view text, std::string_view suffix = "sv") {
  out.push_back('"');
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));  // UTF-8 bytes pass through
    }
  }
  out += '"';
  out += suffix;
}

void AppendValue(std::string& out, int32_t v) {
  out += std::to_string(v);
}

// to_chars without a precision writes the shortest text that reads back as the same double,
// independent of locale. A whole number comes out without a point, so 5 is written as 5.0 to stay
// a double literal, while 1e+20 already has its exponent and is left alone.
void AppendValue(std::string& out, double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string_view text(buf, static_cast<size_t>(end - buf));
  out += text;
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendValue(std::string& out, std::string_view v) {
  AppendLiteral(out, v);
}

// The list is written as its cell text inside braces, so the generated member is initialized from
// the text and not from separate pairs.
void AppendValue(std::string& out, const PairListCell& v) {
  out += "{";
  AppendLiteral(out, v.text);
  out += "}";
}

void AppendValue(std::string& out, const IdListCell& v) {
  out += "{";
  AppendLiteral(out, v.text);
  out += "}";
}

// The contained value goes through the overload of its own type, so a present value looks the same
// as in a required column. An absent one stays distinct from 0 or an empty text.
template <class T>
void AppendValue(std::string& out, const std::optional<T>& v) {
  if (v) {
    AppendValue(out, *v);
  } else {
    out += "std::nullopt";
  }
}

// Callers must skip an empty vector, since C++ has no array of zero length and the generated
// source would be ill-formed. Sixteen values go on a line.
void AppendArray(std::string& out, std::string_view name, const std::vector<uint16_t>& values) {
  out += "constexpr uint16_t ";
  out += name;
  out += "[] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    out += i % 16 == 0 ? "\n    " : " ";
    out += std::to_string(values[i]);
    out += ',';
  }
  out += "\n};\n\n";
}

void AppendArray(std::string& out, std::string_view name, const std::vector<uint64_t>& values) {
  out += "constexpr uint64_t ";
  out += name;
  out += "[] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%016llxULL,", static_cast<unsigned long long>(values[i]));
    out += i % 4 == 0 ? "\n    " : " ";
    out += buf;
  }
  out += "\n};\n\n";
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added.
const char* KindName(IndexKind kind) {
  switch (kind) {
    case IndexKind::kDense:
      return "IndexKind::kDense";
    case IndexKind::kDirect:
      return "IndexKind::kDirect";
    case IndexKind::kPaged:
      return "IndexKind::kPaged";
    case IndexKind::kHashed:
      return "IndexKind::kHashed";
  }
  return "";
}

// The index a keyed table gets, and the rows by value of a table of ranges; a list gets none.
template <class Row>
struct Indexes {
  // Without a value when no index could be built for the keys, which callers must check before
  // Source dereferences it. A table that needs no key index holds a default BuiltIndex instead, so
  // absence only ever means failure.
  std::optional<BuiltIndex> key;
  // Without a value when a range ends too high to index; an empty vector when the table has no
  // ranges.
  std::optional<std::vector<uint16_t>> byValue;
};

// Keys, texts and ranges are gathered in the sorted order, so position n in an index means the nth
// row that Source writes, not table.rows[n].
template <class Row>
Indexes<Row> BuildIndexes(const LoadedTable<Row>& table, const std::vector<size_t>& order) {
  Indexes<Row> built;
  if constexpr (kKeyed<Row>) {
    std::vector<typename KeyTypeOf<Row>::type> keys;
    for (size_t i : order) keys.push_back(table.rows[i].*TableTraits<Row>::kKey);
    if constexpr (std::is_same_v<typename KeyTypeOf<Row>::type, std::string_view>) {
      built.key = BuildIndex(keys);
    } else {
      // Integer keys of whatever width are widened, so a single integer form of BuildIndex serves
      // them.
      built.key = BuildIndex(std::vector<int64_t>(keys.begin(), keys.end()));
    }
  } else if constexpr (requires { ListIndex<Row>::kColumn; }) {
    // The distinct texts, each naming the row it first appears in.
    std::vector<std::string_view> texts;
    // Runs parallel to texts: firstRow[n] is the sorted position where texts[n] first appears.
    std::vector<uint16_t> firstRow;
    std::unordered_set<std::string_view> seen;
    for (size_t at = 0; at < order.size(); ++at) {
      std::string_view text = table.rows[order[at]].*ListIndex<Row>::kColumn;
      if (!seen.insert(text).second) continue;
      texts.push_back(text);
      // The narrowing relies on the row limit that EmitAll checks before it builds the indexes.
      firstRow.push_back(static_cast<uint16_t>(at));
    }
    built.key = BuildIndex(texts);
    if (built.key) {
      // BuildIndex numbered the distinct texts, so each slot is translated to a row. With the
      // column reading A, A, B, texts is {A, B} and firstRow is {0, 2}, and the slot for B changes
      // from 1 to 2. Unused slots hold kNoRow, which is no position in firstRow and must stay as
      // it is.
      for (uint16_t& slot : built.key->slots) {
        if (slot != kNoRow) slot = firstRow[slot];
      }
    }
  } else {
    built.key = BuiltIndex{};
  }
  if constexpr (requires { RangeIndex<Row>::kLow; }) {
    std::vector<int64_t> low, high;
    for (size_t i : order) {
      low.push_back(table.rows[i].*RangeIndex<Row>::kLow);
      high.push_back(table.rows[i].*RangeIndex<Row>::kHigh);
    }
    built.byValue = BuildRangeIndex(low, high);
  } else {
    // An empty vector rather than no value, because EmitAll reads a missing value as a range out
    // of bounds.
    built.byValue = std::vector<uint16_t>();
  }
  return built;
}

template <class T>
constexpr bool kTextCell =
    std::is_same_v<T, std::string_view> || std::is_same_v<T, std::optional<std::string_view>>;

// The member type of a packed row's cell.
template <class T>
const char* PackedTypeName() {
  if constexpr (kTextCell<T>) {
    return "PackedText";
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return "int32_t";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::optional<int32_t>>) {
    return "std::optional<int32_t>";
  } else {
    // The condition depends on T and is false in this branch, so it fires only when a packed table
    // has a column of an unsupported type.
    static_assert(kTextCell<T>, "a packed table's cells are numbers and texts");
    return "";
  }
}

// A text cell of a packed table: its bytes appended to the blob, its place written.
void AppendPacked(std::string& out, std::string& blob, std::string_view text) {
  // The offset is the blob's size before the text is added, so it must be written first. With 10
  // bytes in the blob, "abc" gives {10, 3} and the blob grows to 13. Repeated texts are stored
  // again each time.
  out += "{" + std::to_string(blob.size()) + ", " + std::to_string(text.size()) + "}";
  blob += text;
}
// An absent text is marked by its length, which keeps it apart from a present but empty one, whose
// length is 0.
void AppendPacked(std::string& out, std::string& blob, const std::optional<std::string_view>& v) {
  if (v) {
    AppendPacked(out, blob, *v);
  } else {
    out += "{0, PackedText::kAbsent}";
  }
}
// Catches the number columns; for texts, overload resolution prefers the two non-template forms
// above.
template <class T>
void AppendPacked(std::string& out, std::string& /*blob*/, const T& value) {
  AppendValue(out, value);
}

// The arrays of a table's key index, as constant data.
void AppendIndexArrays(std::string& out, const BuiltIndex& index) {
  // An array left out here must be named nullptr by AppendIndexValue, so both functions test the
  // same vectors for emptiness.
  if (!index.slots.empty()) AppendArray(out, "kSlots", index.slots);
  if (!index.pages.empty()) AppendArray(out, "kPages", index.pages);
  if (!index.pilots.empty()) AppendArray(out, "kPilots", index.pilots);
}

// The KeyIndex over those arrays.
void AppendIndexValue(std::string& out, const BuiltIndex& index) {
  // Designated initializers must follow the order in which KeyIndex declares its members, so a
  // reordering there has to be matched here.
  out += "KeyIndex{.kind = ";
  out += KindName(index.kind);
  out += ", .shift = " + std::to_string(index.shift) + ", .count = " + std::to_string(index.count) +
         ", .first = " + std::to_string(index.first) + "LL, .seed = " + std::to_string(index.seed) +
         "ULL, .buckets = " + std::to_string(index.buckets) +
         ", .slots = " + (index.slots.empty() ? "nullptr" : "kSlots") +
         ", .pages = " + (index.pages.empty() ? "nullptr" : "kPages") +
         ", .pilots = " + (index.pilots.empty() ? "nullptr" : "kPilots") + "}";
}

// A packed table (ORBIT_PACKED_TABLE): the rows with every text an offset and a length into
// one blob, so the data holds no pointer, the key index, the function that makes a row on
// access and the one that finds a row by key.
template <class Row>
std::string PackedSource(const LoadedTable<Row>& table, const std::vector<size_t>& order,
                         const BuiltIndex& index) {
  const std::string rowType(FieldList<Row>::kName);
  const std::string name(TableTraits<Row>::kTable);
  std::string out = "// Generated by orbit_tablegen from " + table.Path() +
                    ". Edit the data file, not this one.\n"
                    "#include \"orbit/tables/TableRows.hpp\"\n#include "
                    "\"orbit/text/SameText.hpp\"\n\nnamespace orbit {\nnamespace {\n\n"
                    "struct Packed {\n";
  // The members are declared in column order, and the rows below are initialized by position in
  // that same order.
  ForEachColumn<Row>([&](size_t, const auto& field) {
    using M = typename std::remove_cvref_t<decltype(field)>::Type;
    out += "  ";
    out += PackedTypeName<M>();
    out += " ";
    out += field.name;
    out += ";\n";
  });
  out += "};\n\n";
  // Filled while the rows are rendered, so kText can only be written after the loop over all rows
  // has finished.
  std::string blob;
  // With no rows, kPacked, kIndex and Make are all left out, and the functions generated below
  // must not mention them.
  if (!order.empty()) {
    out += "constexpr Packed kPacked[] = {\n";
    for (size_t i : order) {
      out += "    {";
      ForEachColumn<Row>([&](size_t column, const auto& field) {
        if (column != 0) out += ", ";
        AppendPacked(out, blob, table.rows[i].*(field.member));
      });
      out += "},\n";
    }
    out += "};\n\n";
    // In the table's own source, the index's pointers are addresses the code computes, not
    // data the loader relocates.
    AppendIndexArrays(out, index);
    out += "constexpr KeyIndex kIndex = ";
    AppendIndexValue(out, index);
    out += ";\n\n";
  }
  // The blob as string literals of a line each, which the compiler joins. Every compiler the
  // build supports takes a joined literal far past the 65,536 bytes the standard promises;
  // clang warns about it, so the warning is silenced for this one definition.
  out +=
      "#if defined(__clang__)\n#pragma clang diagnostic push\n"
      "#pragma clang diagnostic ignored \"-Woverlength-strings\"\n#endif\n";
  out += "constexpr char kText[] =";
  constexpr size_t kLine = 96;
  size_t at = 0;
  // The body runs at least once, so an empty blob still gives kText an initializer, the literal
  // "".
  do {
    // A line takes 96 bytes of the blob, then runs on over UTF-8 continuation bytes (10xxxxxx) so
    // no character is split between literals. If a two-byte character starts at offset 95, byte 96
    // is a continuation byte and end moves to 97.
    size_t end = std::min(blob.size(), at + kLine);
    while (end < blob.size() && (static_cast<unsigned char>(blob[end]) & 0xC0) == 0x80) ++end;
    out += "\n    ";
    AppendLiteral(out, std::string_view(blob).substr(at, end - at), "");
    at = end;
  } while (at < blob.size());
  out += ";\n#if defined(__clang__)\n#pragma clang diagnostic pop\n#endif\n\n";
  if (!order.empty()) {
    // The row of a packed row, made in line by both the access by position and the lookup.
    out += "[[gnu::always_inline]] inline " + rowType + " Make(const Packed& p) {\n  return {";
    // Unpack is given the declared type of the row's member, so a required and an optional text,
    // both stored as PackedText, each come back as the right type. The values are positional and
    // must match the row's member order.
    ForEachColumn<Row>([&](size_t column, const auto& field) {
      if (column != 0) out += ",\n          ";
      out += "Unpack<decltype(" + rowType + "::" + std::string(field.name) + ")>(p." +
             std::string(field.name) + ", kText)";
    });
    out += "};\n}\n\n";
  }
  out += "}  // namespace\n\n";
  // A const at namespace scope has internal linkage by default; extern makes the size visible to
  // other sources.
  out += "extern const size_t " + name + "_size = " + std::to_string(order.size()) + ";\n\n";
  out += rowType + " " + name + "_at(size_t position) {\n";
  if (order.empty()) {
    // The casts to void keep the unused parameter and the unused blob from raising warnings.
    out += "  (void)position;\n  (void)kText;\n  return {};\n}\n";
  } else {
    // The generated access does no bounds check, so its caller must keep position below the
    // table's size.
    out += "  return Make(kPacked[position]);\n}\n";
  }
  const std::string key(TableTraits<Row>::kKeyColumn);
  out += "\nstd::optional<" + rowType + "> " + name + "_find(PackedKey<decltype(" + rowType +
         "::" + key + ")> wanted) {\n";
  if (order.empty()) {
    out += "  (void)wanted;\n  return std::nullopt;\n}\n";
  } else {
    using Key = typename KeyTypeOf<Row>::type;
    // Find yields only a candidate row: a perfect hash can send a key that is not in the table to
    // some occupied slot. The generated code therefore compares the stored key with the wanted one
    // before it returns the row.
    out += "  uint32_t at = kIndex.Find(wanted);\n  if (at == kNoRow) return std::nullopt;\n";
    if constexpr (std::is_same_v<Key, std::string_view>) {
      out += "  if (!SameText(Unpack<std::string_view>(kPacked[at]." + key +
             ", kText), wanted)) return std::nullopt;\n";
    } else {
      out += "  if (kPacked[at]." + key + " != wanted) return std::nullopt;\n";
    }
    out += "  return Make(kPacked[at]);\n}\n";
  }
  out += "\n}  // namespace orbit\n";
  return out;
}

// The source of one table, its compiled form named `object`.
template <class Row>
std::string Source(const LoadedTable<Row>& table, const std::vector<size_t>& order,
                   const Indexes<Row>& indexes, const std::string& object) {
  // A packed table is reached through its _size, _at and _find symbols, so `object` and the index
  // by value play no part in its source.
  if constexpr (requires { TableTraits<Row>::kPacked; }) {
    return PackedSource(table, order, *indexes.key);
  }
  const std::string rowType(FieldList<Row>::kName);
  std::string out;
  out += "// Generated by orbit_tablegen from " + table.Path() +
         ". Edit the data file, not this one.\n";
  out += "#include \"orbit/tables/TableRows.hpp\"\n\nnamespace orbit {\n";
  // An empty table gets a default CompiledTable, as kRows could not be an array without elements.
  if (order.empty()) {
    out += "\nconstinit const CompiledTable<" + rowType + "> " + object +
           "{};\n\n}  // namespace orbit\n";
    return out;
  }
  out += "namespace {\n\nusing namespace std::string_view_literals;\n\n";
  out += "constexpr " + rowType + " kRows[] = {\n";
  for (size_t i : order) {
    out += "    {";
    ForEachColumn<Row>([&](size_t column, const auto& field) {
      if (column != 0) out += ", ";
      out += '.';
      out += field.name;
      out += " = ";
      AppendValue(out, table.rows[i].*(field.member));
    });
    out += "},\n";
  }
  out += "};\n\n";
  const BuiltIndex& index = *indexes.key;
  AppendIndexArrays(out, index);
  if (!indexes.byValue->empty()) AppendArray(out, "kByValue", *indexes.byValue);
  out += "}  // namespace\n\n";
  // constinit makes the generated source fail to compile if the table would need initialization at
  // run time, so it is ready before any dynamic initializer reads it.
  out += "constinit const CompiledTable<" + rowType + "> " + object + "{\n    kRows,\n    ";
  AppendIndexValue(out, index);
  out += ",\n";
  // Must agree with the test above that decides whether kByValue is written.
  out += indexes.byValue->empty() ? "    {}};\n" : "    kByValue};\n";
  out += "\n}  // namespace orbit\n";
  return out;
}

// The keys of the texts table, sorted as the table is, for the code's text keys to be checked
// against when the program compiles (orbit/text/TextKey.hpp).
std::string TextKeyListSource(const LoadedTable<TextRow>& texts, const std::vector<size_t>& order) {
  std::string out = "// Generated by orbit_tablegen from " + texts.Path() +
                    ". Edit the data file, not this one.\n"
                    "#pragma once\n\n#include <string_view>\n\nnamespace orbit::generated {\n\n"
                    "// Every key of the texts table, in ascending byte order.\n"
                    "inline constexpr std::string_view kTextKeys[] = {\n";
  for (size_t i : order) {
    out += "    ";
    // A plain literal, because this header does not bring in the namespace that the sv suffix
    // needs.
    AppendLiteral(out, texts.rows[i].key, "");
    out += ",\n";
  }
  out += "};\n\n}  // namespace orbit::generated\n";
  return out;
}

// Rewrites a file only when its text changes, so an edit of one table rebuilds one source.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  {
    // The inner scope closes the file before it is opened again for writing. Binary mode on both
    // sides makes the comparison byte for byte, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream current;
      current << in.rdbuf();
      if (current.str() == text) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// Builds a table in memory from the words, with shownPath standing where a data file's path would,
// so it appears in the generated header line. The result is an empty string when no index can be
// built or there are too many words, and callers must check for that.
std::string BlockedWordsSource(const std::vector<std::string>& words, const std::string& object,
                               const std::string& shownPath) {
  LoadedTable<BlockingWordRow> table;
  table.csv = std::make_unique<CsvFile>();
  table.csv->path = shownPath;
  for (const std::string& word : words) table.rows.push_back({word});
  std::vector<size_t> order = KeyOrder(table);
  Indexes<BlockingWordRow> indexes = BuildIndexes(table, order);
  if (!indexes.key || order.size() >= kMaxIndexedRows) return {};
  // Declared here, as TableRows.hpp declares the shipped tables, so the object is visible.
  std::string source = Source(table, order, indexes, object);
  std::string_view opening = "namespace orbit {\n";
  // A const object is internal to its source unless an extern declaration comes first, so one is
  // inserted right after the namespace opens. This needs Source to write that opening line
  // exactly; if find returned npos, adding the 18 characters would wrap to position 17, inside the
  // leading comment.
  source.insert(source.find(opening) + opening.size(),
                "\nextern const CompiledTable<BlockingWordRow> " + object + ";\n");
  return source;
}

// A table that fails is reported and skipped while the others are still written, so one run shows
// the errors of several tables. The result is false if anything failed.
bool EmitAll(const DataSet& set, const std::string& outDir, Diagnostics& diag) {
  std::error_code ec;
  // An error here is not reported on its own; if the folder is missing, the writes below fail and
  // name the path.
  std::filesystem::create_directories(outDir, ec);
  bool ok = true;
  std::apply(
      [&](const auto&... table) {
        auto one = [&](const auto& t) {
          using Row = typename std::remove_cvref_t<decltype(t)>::RowType;
          std::string path =
              DataSource::Join(outDir, std::string(TableTraits<Row>::kTable) + ".cpp");
          std::vector<size_t> order = KeyOrder(t);
          // Checked before the indexes are built, because they store positions in 16 bits. The
          // limit itself is already too many, hence the message gives one less.
          if (order.size() >= kMaxIndexedRows) {
            diag.Error(t.Path(), t.LastLine(),
                       std::to_string(order.size()) + " rows, at most " +
                           std::to_string(kMaxIndexedRows - 1) + " fit the table's index");
            ok = false;
            return;
          }
          Indexes<Row> indexes = BuildIndexes(t, order);
          if (!indexes.key) {
            diag.Error(t.Path(), 0, "no perfect hash of the keys found");
            ok = false;
            return;
          }
          if (!indexes.byValue) {
            diag.Error(t.Path(), t.LastLine(),
                       "a range ends above " + std::to_string(kMaxRangeValue) +
                           ", too far for the index by value");
            ok = false;
            return;
          }
          std::string object = std::string(TableTraits<Row>::kTable) + "_compiled";
          if (!WriteIfChanged(path, Source(t, order, indexes, object))) {
            diag.Error(path, 0, "cannot write the generated source");
            ok = false;
          }
        };
        (one(table), ...);
      },
      set);
  // The key list is written even if the texts table was refused above, and it uses the same
  // KeyOrder, so its keys stand in the order of the table's rows.
  const auto& texts = std::get<LoadedTable<TextRow>>(set);
  std::string includeDir = DataSource::Join(outDir, "include/orbit/generated");
  std::filesystem::create_directories(includeDir, ec);
  std::string keyList = DataSource::Join(includeDir, "TextKeyList.hpp");
  if (!WriteIfChanged(keyList, TextKeyListSource(texts, KeyOrder(texts)))) {
    diag.Error(keyList, 0, "cannot write the generated header");
    ok = false;
  }
  return ok;
}

}  // namespace orbit::tablegen
