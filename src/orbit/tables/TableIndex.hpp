#pragma once

// The key index of a compiled-in table, built by the table compiler and written beside the
// rows as constant data, so a lookup costs a few loads and no start-up work. The hashes below
// are shared by the compiler (which builds the index) and the lookups (which read it): both
// must compute the same values. docs/tables.md says which kind each table gets and why.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orbit {

// The compiler and the program agree on the hashes only when words load the same way.
static_assert(std::endian::native == std::endian::little, "the table hashes assume little-endian");

inline constexpr uint16_t kNoRow = 0xFFFF;  // an index entry that names no row

enum class IndexKind : uint8_t {
  kDense,   // keys first, first+1, ...: the row is key - first
  kDirect,  // slots[key - first] for keys first .. first+count-1
  kPaged,   // slots[pages[(key - first) >> shift] << shift | low bits]: clusters of keys
  kHashed,  // a perfect hash: slots[h2(key, disp[h1(key)])], then the key compared
};

namespace table_hash {

inline constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

// splitmix64's finaliser: a bijection, so distinct whole-number keys never share a hash.
constexpr uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

inline uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

inline uint64_t Load4(const char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

inline uint64_t Step(uint64_t h, uint64_t w) {
  h = (h ^ w) * kMul;
  return h ^ (h >> 32);
}

// A word at a time; the tail is read as one overlapping load, so no byte loop. Each step
// ends by folding the product's high half into its low half, so both halves of the result
// depend on every byte: the bucket reads the high half, the slot the whole word.
inline uint64_t Of(std::string_view text, uint64_t seed) {
  const char* p = text.data();
  size_t n = text.size();
  uint64_t h = seed ^ (n * kMul);
  if (n >= 8) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) h = Step(h, Load8(p + i));
    if (i != n) h = Step(h, Load8(p + n - 8));
  } else if (n >= 4) {
    h = Step(h, Load4(p) | (Load4(p + n - 4) << 32));
  } else if (n > 0) {
    uint64_t w = uint64_t{static_cast<uint8_t>(p[0])} |
                 uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
                 uint64_t{static_cast<uint8_t>(p[n - 1])} << 16;
    h = Step(h, w);
  }
  return h;
}

constexpr uint64_t Of(int64_t key, uint64_t seed) {
  return Mix(static_cast<uint64_t>(key) ^ seed);
}

// n * x / 2^32: maps a 32-bit value onto 0..n-1 without a division.
constexpr uint32_t Reduce(uint32_t x, uint32_t n) {
  return static_cast<uint32_t>((uint64_t{x} * n) >> 32);
}

constexpr uint32_t Bucket(uint64_t h, uint32_t buckets) {
  return Reduce(static_cast<uint32_t>(h >> 32), buckets);
}

// A bucket's pilot, as the compiler tries them: a bijection of the displacement and the seed,
// so every displacement gives a different pilot.
constexpr uint64_t Pilot(uint16_t displacement, uint64_t seed) {
  return Mix(displacement ^ seed);
}

// The slot of a hash under its bucket's pilot: one multiply mixes every bit of the pair into
// the product's high half, which picks the slot.
constexpr uint32_t Slot(uint64_t h, uint64_t pilot, uint32_t slots) {
  return Reduce(static_cast<uint32_t>(((h ^ pilot) * kMul) >> 32), slots);
}

}  // namespace table_hash

// The index of one keyed table. Arrays point into the generated source's constant data.
struct KeyIndex {
  IndexKind kind = IndexKind::kDense;
  uint8_t shift = 0;     // kPaged: log2 of the page size
  uint32_t count = 0;    // kDense: rows; kDirect: slots; kPaged: pages in the page table;
                         // kHashed: slots
  int64_t first = 0;     // the smallest key (not kHashed)
  uint64_t seed = 0;     // kHashed
  uint32_t buckets = 0;  // kHashed: entries of `pilots`
  const uint16_t* slots = nullptr;
  const uint16_t* pages = nullptr;   // kPaged
  const uint64_t* pilots = nullptr;  // kHashed: each bucket's pilot

  // The position of the row that may hold `key` (the caller compares its key), or kNoRow.
  uint32_t Find(int64_t key) const {
    uint64_t offset = static_cast<uint64_t>(key) - static_cast<uint64_t>(first);
    switch (kind) {
      case IndexKind::kDense:
        return offset < count ? static_cast<uint32_t>(offset) : kNoRow;
      case IndexKind::kDirect:
        return offset < count ? slots[offset] : kNoRow;
      case IndexKind::kPaged: {
        uint64_t page = offset >> shift;
        if (page >= count) return kNoRow;
        uint64_t low = offset & ((uint64_t{1} << shift) - 1);
        return slots[(uint64_t{pages[page]} << shift) | low];
      }
      case IndexKind::kHashed:
        return FindHash(table_hash::Of(key, seed));
    }
    return kNoRow;
  }
  uint32_t Find(std::string_view key) const { return FindHash(table_hash::Of(key, seed)); }

 private:
  uint32_t FindHash(uint64_t h) const {
    if (count == 0) return kNoRow;
    uint64_t pilot = pilots[table_hash::Bucket(h, buckets)];
    return slots[table_hash::Slot(h, pilot, count)];
  }
};

}  // namespace orbit
