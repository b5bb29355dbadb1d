#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "orbit/tables/TableKey.hpp"
#include "orbit/tables/TableRows.hpp"
#include "orbit/text/SameText.hpp"

namespace orbit {

template <class Row>
using TableKeyType =
    std::remove_cvref_t<decltype(std::declval<const Row&>().*TableTraits<Row>::kKey)>;

// A table laid out with no pointers (ORBIT_PACKED_TABLE): its rows are values made on access.
template <class Row>
concept PackedTable = requires {
  TableTraits<Row>::kPacked;
};

// Finds a row by key in a compiled-in table through the index the table compiler wrote beside
// it (a direct index or a perfect hash): a few loads, one key compare, no allocation.
template <class Row>
requires(std::integral<TableKeyType<Row>> && !PackedTable<Row>) const Row* FindRow(TableKey key) {
  if (!key.Valid()) return nullptr;
  const CompiledTable<Row>& table = TableTraits<Row>::Compiled();
  uint32_t at = table.index.Find(key.Value());
  if (at == kNoRow) return nullptr;
  const Row& row = table.rows.data()[at];
  return row.*TableTraits<Row>::kKey == key.Value() ? &row : nullptr;
}

namespace detail {

// The row of a text through a table's hashed index: one hash, one load, one compare of the
// text column `column`. Always inlined: the text lookup (Texts::GetText) is this and a column
// choice, and the compiler's size limits would otherwise leave it a call.
template <class Row>
[[gnu::always_inline]] inline const Row* FindText(const CompiledTable<Row>& table,
                                                  std::string_view Row::*column,
                                                  std::string_view text) {
  uint32_t at = table.index.Find(text);
  if (at == kNoRow) return nullptr;
  const Row& row = table.rows.data()[at];
  return SameText(row.*column, text) ? &row : nullptr;
}

}  // namespace detail

template <class Row>
requires(std::same_as<TableKeyType<Row>, std::string_view> && !PackedTable<Row>)
    [[gnu::always_inline]] inline const Row* FindRow(std::string_view key) {
  return detail::FindText(TableTraits<Row>::Compiled(), TableTraits<Row>::kKey, key);
}

// The same lookups in a packed table: the same index and key compare, in the table's own
// source, and the row made from its packed form (a value; its views live as long as the
// process), or none.
template <class Row>
requires(std::integral<TableKeyType<Row>>&& PackedTable<Row>) std::optional<Row> FindRow(
    TableKey key) {
  if (!key.Valid()) return std::nullopt;
  return TableTraits<Row>::Find(key.Value());
}

template <class Row>
requires(std::same_as<TableKeyType<Row>, std::string_view>&& PackedTable<Row>)
    std::optional<Row> FindRow(std::string_view key) {
  return TableTraits<Row>::Find(key);
}

// The first row of a list table (one with a ListIndex) whose indexed text is exactly `text`, or
// nullptr. The table is a parameter so a list compiled elsewhere (the benchmarks' generated
// words) is looked up the same way.
template <class Row>
requires requires {
  ListIndex<Row>::kColumn;
}
[[gnu::always_inline]] inline const Row* FindListRow(const CompiledTable<Row>& table,
                                                     std::string_view text) {
  return detail::FindText(table, ListIndex<Row>::kColumn, text);
}

template <class Row>
requires requires {
  ListIndex<Row>::kColumn;
}
const Row* FindListRow(std::string_view text) {
  return FindListRow(TableTraits<Row>::Compiled(), text);
}

// The row whose value range holds `value` (a table with a RangeIndex), or nullptr.
template <class Row>
const Row* FindRowByValue(int64_t value) {
  const CompiledTable<Row>& table = TableTraits<Row>::Compiled();
  // One unsigned compare: a negative value is far beyond the end.
  if (static_cast<uint64_t>(value) >= table.byValue.size()) return nullptr;
  uint16_t at = table.byValue.data()[value];
  return at == kNoRow ? nullptr : table.rows.data() + at;
}

}  // namespace orbit
