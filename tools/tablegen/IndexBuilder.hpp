#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/tables/TableIndex.hpp"

namespace orbit::tablegen {

// A key index as the compiler builds it, before it is written out as constant data.
struct BuiltIndex {
  IndexKind kind = IndexKind::kDense;
  uint8_t shift = 0;
  uint32_t count = 0;
  int64_t first = 0;
  uint64_t seed = 0;
  uint32_t buckets = 0;
  std::vector<uint16_t> slots;
  std::vector<uint16_t> pages;   // kPaged: page per page-table entry
  std::vector<uint64_t> pilots;  // kHashed: each bucket's pilot

  // The position `key` maps to, read the way the program reads the written index.
  KeyIndex View() const;
};

// Whole-number keys, in row order (ascending, no repeats): dense when the keys run without
// gaps, else a direct index when it costs at most a few entries per row, else a paged direct
// index when the keys come in clusters, else a perfect hash. Absent only when no perfect hash
// was found (the compiler reports it; with 64 seeds tried it does not happen).
std::optional<BuiltIndex> BuildIndex(const std::vector<int64_t>& keys);

// Text keys (no repeats): always a perfect hash.
std::optional<BuiltIndex> BuildIndex(const std::vector<std::string_view>& keys);

// The row holding each value 0..max of the ranges [low, high] of the rows in order (the first
// row that holds a value wins; negative values are left out). Absent when the largest value
// is too large for a direct index.
std::optional<std::vector<uint16_t>> BuildRangeIndex(const std::vector<int64_t>& low,
                                                     const std::vector<int64_t>& high);

inline constexpr size_t kMaxIndexedRows = kNoRow;         // positions fit in 16 bits
inline constexpr int64_t kMaxRangeValue = (1 << 20) - 1;  // a range index of at most 1 Mi values

}  // namespace orbit::tablegen
