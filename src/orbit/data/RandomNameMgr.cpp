#include "orbit/data/RandomNameMgr.hpp"

#include <algorithm>

#include "orbit/data/ClockSeed.hpp"
#include "orbit/tables/TableLookup.hpp"
#include "orbit/util/Pcg32.hpp"

namespace orbit {

namespace {

bool Named(const RandomNameRow& row) {
  return row.name1 && !row.name1->empty();
}

// Counted once per process: the table is compiled in and never changes.
size_t NamedRows() {
  static const size_t count = [] {
    auto rows = cfg_randomname();
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(), Named));
  }();
  return count;
}

}  // namespace

RandomNameMgr::RandomNameMgr(const Clock& clock) : clock_(clock) {}

size_t RandomNameMgr::PoolSize() const {
  return NamedRows();
}

std::string_view RandomNameMgr::PoolName(size_t position) const {
  auto rows = cfg_randomname();
  // Every row has a name in the shipped table: the position is the row. Otherwise walk to the
  // position-th named row (a pick is a button press, not a hot path).
  if (NamedRows() == rows.size()) return *rows[position].name1;
  for (const RandomNameRow& row : rows) {
    if (Named(row) && position-- == 0) return *row.name1;
  }
  return {};
}

std::optional<std::string_view> RandomNameMgr::GetRandomName() const {
  size_t size = PoolSize();
  if (size == 0) return std::nullopt;
  Pcg32 rng(ClockSeed(clock_));
  uint32_t position = rng.Between(1, static_cast<uint32_t>(size));
  return PoolName(position - 1);
}

bool RandomNameMgr::IsNameVaild(std::string_view name) const {
  return FindListRow<BlockingWordRow>(name) == nullptr;
}

}  // namespace orbit
