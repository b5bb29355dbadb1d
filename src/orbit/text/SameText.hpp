#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace orbit {

// Equal texts, compared a word at a time in line with no library call: table keys and sprite
// names are short, and a compare of two equal texts is what every found key lookup and every
// unchanged sprite of a list row ends with. The last word overlaps the one before it, so there
// is no byte loop; 4 to 7 bytes are two overlapping half-words, 0 to 3 the first, middle and
// last byte.
inline bool SameText(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  auto word = [](const char* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  auto half = [](const char* at) {
    uint32_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (word(p + i) != word(q + i)) return false;
    }
    return word(p + n - 8) == word(q + n - 8);
  }
  if (n >= 4) return ((half(p) ^ half(q)) | (half(p + n - 4) ^ half(q + n - 4))) == 0;
  return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

}  // namespace orbit
