#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "orbit/config/TableKey.hpp"
#include "orbit/config/TableRows.hpp"

namespace orbit {

// Finds a row by key in a compiled-in table. The compiler writes every keyed table sorted by
// key without duplicates, so this is a binary search: no scan, no allocation.
template <class Row>
const Row* FindRow(std::span<const Row> rows, TableKey key) {
  if (!key.Valid()) return nullptr;
  constexpr auto member = TableTraits<Row>::kKey;
  auto it = std::lower_bound(rows.begin(), rows.end(), key.Value(),
                             [](const Row& row, int64_t k) { return row.*member < k; });
  return it != rows.end() && (*it).*member == key.Value() ? &*it : nullptr;
}

template <class Row>
const Row* FindRowByName(std::span<const Row> rows, std::string_view key) {
  constexpr auto member = TableTraits<Row>::kKey;
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [](const Row& row, std::string_view k) { return row.*member < k; });
  return it != rows.end() && (*it).*member == key ? &*it : nullptr;
}

}  // namespace orbit
