/*
 * Turns a table's keys into an index from key to row position, choosing its form by how densely
 * the keys lie. For whole-number keys BuildIndex weighs the span from first to last key against
 * the row count, which is why they must come in ascending order; text keys go straight to hashing.
 * Row positions are held in 16 bits, with kNoRow marking a gap. BuildHashed sees keys only through
 * the hashOf callback, so both kinds share it.
 */
#include "IndexBuilder.hpp"

#include <algorithm>
#include <numeric>

namespace orbit::tablegen {
namespace {

// A direct index may spend this many entries per row (plus a little) before a paged one is
// tried, and a paged one this many before the keys are hashed instead.
constexpr uint64_t kDirectPerRow = 4;
constexpr uint64_t kPagedPerRow = 8;
// Lets small tables use pages at all: 3 rows may spend 3 * 8 + 1024 = 1048 entries.
constexpr uint64_t kSlack = 1024;

// The cost of one page size. Keys 0, 1 and 1000 with shift 4 need 63 page-table entries and 2 used
// pages; with the shared empty page that makes 63 + 3 * 16 = 111 entries.
struct PagedPlan {
  uint8_t shift = 0;
  uint64_t tablePages = 0;
  uint64_t usedPages = 0;
  uint64_t Entries() const { return tablePages + ((usedPages + 1) << shift); }
};

std::optional<PagedPlan> PlanPaged(const std::vector<int64_t>& keys, uint64_t span) {
  std::optional<PagedPlan> best;
  for (uint8_t shift = 4; shift <= 10; ++shift) {
    PagedPlan plan{shift, (span >> shift) + 1, 0};
    if (plan.tablePages > (uint64_t{1} << 20)) continue;
    // Ascending keys put equal pages next to each other, so comparing with the previous page is
    // enough to count distinct ones. No page equals the start value, as shift is at least 4.
    uint64_t last = UINT64_MAX;
    for (int64_t k : keys) {
      // Subtracting as unsigned keeps the distance right even where a signed difference would
      // overflow.
      uint64_t page = (static_cast<uint64_t>(k) - static_cast<uint64_t>(keys.front())) >> shift;
      if (page != last) ++plan.usedPages;
      last = page;
    }
    // Page numbers are stored in 16 bits and number 0 is taken by the empty page.
    if (plan.usedPages + 1 >= kNoRow) continue;
    if (!best || plan.Entries() < best->Entries()) best = plan;
  }
  return best;
}

BuiltIndex BuildPaged(const std::vector<int64_t>& keys, const PagedPlan& plan) {
  BuiltIndex index;
  index.kind = IndexKind::kPaged;
  index.shift = plan.shift;
  index.first = keys.front();
  index.count = static_cast<uint32_t>(plan.tablePages);
  index.pages.assign(plan.tablePages, 0);  // page 0 is the empty page every gap points at
  index.slots.assign(size_t{1} << plan.shift, kNoRow);
  uint64_t mask = (uint64_t{1} << plan.shift) - 1;
  for (size_t i = 0; i < keys.size(); ++i) {
    uint64_t offset = static_cast<uint64_t>(keys[i]) - static_cast<uint64_t>(index.first);
    uint64_t page = offset >> plan.shift;
    if (index.pages[page] == 0) {
      // The size is read before the resize, so it gives the number of the page about to be added;
      // the first one gets 1. Keys 0, 1 and 1000 with shift 4 land in slots 16, 17 and 40 (page 2,
      // offset 8).
      index.pages[page] = static_cast<uint16_t>(index.slots.size() >> plan.shift);
      index.slots.resize(index.slots.size() + (size_t{1} << plan.shift), kNoRow);
    }
    index.slots[(size_t{index.pages[page]} << plan.shift) | (offset & mask)] =
        static_cast<uint16_t>(i);
  }
  return index;
}

// Hash and displace: the keys fall into buckets of about four by one hash; bucket by bucket,
// largest first, a displacement is searched whose pilot sends every key of the bucket to a
// free slot of a table twice the row count. The pilot itself is written, so a lookup does not
// derive it. A failed search (or two keys with the same hash) retries with another seed.
std::optional<BuiltIndex> BuildHashed(const std::vector<uint64_t>& seeds, auto&& hashOf, size_t n) {
  BuiltIndex index;
  index.kind = IndexKind::kHashed;
  if (n == 0) return index;
  for (uint64_t seed : seeds) {
    std::vector<uint64_t> hashes(n);
    for (size_t i = 0; i < n; ++i) hashes[i] = hashOf(i, seed);
    std::vector<uint64_t> sorted = hashes;
    std::sort(sorted.begin(), sorted.end());
    // Keys with equal hashes get the same slot under any pilot, so no displacement could part
    // them.
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) continue;

    uint32_t slotCount = static_cast<uint32_t>(2 * n);
    // Rounds up: 10 rows give 3 buckets and 20 slots.
    uint32_t buckets = static_cast<uint32_t>((n + 3) / 4);
    std::vector<std::vector<uint32_t>> members(buckets);
    for (size_t i = 0; i < n; ++i) {
      members[table_hash::Bucket(hashes[i], buckets)].push_back(static_cast<uint32_t>(i));
    }
    std::vector<uint32_t> order(buckets);
    std::iota(order.begin(), order.end(), 0);
    // Large buckets need several free slots at once, so they go while the table is emptiest. The
    // stable sort keeps ties in bucket order, which makes the result repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return members[a].size() > members[b].size(); });

    std::vector<uint16_t> slots(slotCount, kNoRow);
    // Buckets without keys keep the pilot of displacement 0, so the array has no unset entry.
    std::vector<uint64_t> pilots(buckets, table_hash::Pilot(0, seed));
    std::vector<uint32_t> taken;
    bool placed = true;
    for (uint32_t bucket : order) {
      if (members[bucket].empty()) break;
      bool found = false;
      for (uint32_t d = 0; d < kNoRow && !found; ++d) {
        uint64_t pilot = table_hash::Pilot(static_cast<uint16_t>(d), seed);
        // Slots tried for this bucket are gathered here and written only once all its keys fit, so
        // a failed displacement leaves nothing to undo.
        taken.clear();
        found = true;
        for (uint32_t i : members[bucket]) {
          uint32_t slot = table_hash::Slot(hashes[i], pilot, slotCount);
          if (slots[slot] != kNoRow || std::find(taken.begin(), taken.end(), slot) != taken.end()) {
            found = false;
            break;
          }
          taken.push_back(slot);
        }
        if (!found) continue;
        for (size_t j = 0; j < taken.size(); ++j) {
          // Both lists were walked in the same order, so entry j of each belongs to the same key.
          slots[taken[j]] = static_cast<uint16_t>(members[bucket][j]);
        }
        pilots[bucket] = pilot;
      }
      if (!found) {
        placed = false;
        break;
      }
    }
    if (!placed) continue;
    index.seed = seed;
    index.count = slotCount;
    index.buckets = buckets;
    index.slots = std::move(slots);
    index.pilots = std::move(pilots);
    return index;
  }
  return std::nullopt;
}

// Fixed multiples, starting at 0, so the same keys lead to the same index on each run.
std::vector<uint64_t> Seeds() {
  std::vector<uint64_t> seeds;
  for (uint64_t i = 0; i < 64; ++i) seeds.push_back(i * table_hash::kMul);
  return seeds;
}

}  // namespace

// The view points into this object's vectors: it must not outlive them or be used after they are
// resized.
KeyIndex BuiltIndex::View() const {
  KeyIndex view;
  view.kind = kind;
  view.shift = shift;
  view.count = count;
  view.first = first;
  view.seed = seed;
  view.buckets = buckets;
  view.slots = slots.empty() ? nullptr : slots.data();
  view.pages = pages.empty() ? nullptr : pages.data();
  view.pilots = pilots.empty() ? nullptr : pilots.data();
  return view;
}

std::optional<BuiltIndex> BuildIndex(const std::vector<int64_t>& keys) {
  BuiltIndex index;
  size_t n = keys.size();
  if (n == 0) return index;
  index.first = keys.front();
  uint64_t span = static_cast<uint64_t>(keys.back()) - static_cast<uint64_t>(keys.front());
  // Distinct ascending keys have no gaps exactly when this holds: 5, 6, 7 span 2 with 3 rows. The
  // row is then the key minus `first`, and no slots are stored.
  if (span == n - 1) {
    index.count = static_cast<uint32_t>(n);
    return index;
  }
  // With 10 rows the span may reach 103, that is 104 slots.
  if (span < kDirectPerRow * n + 64) {
    index.kind = IndexKind::kDirect;
    index.count = static_cast<uint32_t>(span + 1);
    index.slots.assign(span + 1, kNoRow);
    for (size_t i = 0; i < n; ++i) {
      index.slots[static_cast<uint64_t>(keys[i]) - static_cast<uint64_t>(index.first)] =
          static_cast<uint16_t>(i);
    }
    return index;
  }
  if (auto plan = PlanPaged(keys, span); plan && plan->Entries() <= kPagedPerRow * n + kSlack) {
    return BuildPaged(keys, *plan);
  }
  return BuildHashed(
      Seeds(), [&](size_t i, uint64_t seed) { return table_hash::Of(keys[i], seed); }, n);
}

std::optional<BuiltIndex> BuildIndex(const std::vector<std::string_view>& keys) {
  return BuildHashed(
      Seeds(), [&](size_t i, uint64_t seed) { return table_hash::Of(keys[i], seed); }, keys.size());
}

std::optional<std::vector<uint16_t>> BuildRangeIndex(const std::vector<int64_t>& low,
                                                     const std::vector<int64_t>& high) {
  // Starting at -1 gives an empty result when there are no rows or only negative values.
  int64_t top = -1;
  for (int64_t h : high) top = std::max(top, h);
  if (top > kMaxRangeValue) return std::nullopt;
  std::vector<uint16_t> rows(static_cast<size_t>(top + 1), kNoRow);
  for (size_t i = 0; i < low.size(); ++i) {
    // `high[i]` never exceeds `top`, so the writes stay inside `rows`; a range whose high is below
    // its low adds nothing. Ranges [0, 5] and [3, 8] give row 0 for 0 to 5 and row 1 for 6 to 8.
    for (int64_t v = std::max<int64_t>(low[i], 0); v <= high[i]; ++v) {
      if (rows[static_cast<size_t>(v)] == kNoRow)
        rows[static_cast<size_t>(v)] = static_cast<uint16_t>(i);
    }
  }
  return rows;
}

}  // namespace orbit::tablegen
