#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "orbit/generated/TextKeyList.hpp"
#include "orbit/text/NumberText.hpp"

namespace orbit {

namespace detail {

// Never defined and not constexpr: a compile-time key check that reaches it stops the build,
// and the compiler names the line of the code that names the key, with the key.
void TextKeyHasNoRowInTextsCsv();

consteval bool HasTextRow(std::string_view key) {
  const auto& keys = generated::kTextKeys;
  size_t low = 0;
  size_t high = std::size(keys);
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (keys[mid] < key) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low < std::size(keys) && keys[low] == key;
}

// The number a key's suffix writes in its one decimal form ("0", "12"; not "012" or "+1"),
// or -1.
consteval int64_t DecimalOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 18 || (digits.size() > 1 && digits[0] == '0')) return -1;
  int64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace detail

// The key of a localised text (data/texts.csv). A key the code writes as a literal is checked
// when the program compiles: the literal converts through the consteval constructor, which
// looks it up in the keys orbit_tablegen generates from texts.csv, so a literal whose row is
// missing does not compile. A key read from data (a table cell, a server's description) comes
// in as a std::string_view; the table compiler checks the "cfg_" keys of the tables.
class TextKey {
 public:
  constexpr TextKey() = default;  // no key
  template <size_t N>
  consteval TextKey(const char (&key)[N])  // NOLINT: a literal key converts implicitly
      : key_(key, N - 1) {
    if (!detail::HasTextRow(key_)) detail::TextKeyHasNoRowInTextsCsv();
  }
  constexpr TextKey(std::string_view fromData)  // NOLINT: a key from data converts implicitly
      : key_(fromData) {}

  constexpr std::string_view view() const { return key_; }
  constexpr bool empty() const { return key_.empty(); }

 private:
  std::string_view key_;
};

// Keys the code composes of a prefix and a number (the shop results "ServerErrMgr_ShopResult0"
// to "...12"): declared once with the range of numbers (0 or more), each of which is checked
// when the program compiles, as a literal key is.
class TextKeyFamily {
 public:
  template <size_t N>
  consteval TextKeyFamily(const char (&prefix)[N], int64_t first, int64_t last)
      : prefix_(prefix, N - 1), first_(first), last_(last) {
    // The keys are distinct, so the range is complete when it holds as many as it has numbers.
    int64_t found = 0;
    for (std::string_view key : generated::kTextKeys) {
      if (key.starts_with(prefix_) && Holds(detail::DecimalOf(key.substr(prefix_.size())))) {
        ++found;
      }
    }
    if (first < 0 || found != last - first + 1) detail::TextKeyHasNoRowInTextsCsv();
  }

  constexpr int64_t first() const { return first_; }
  constexpr int64_t last() const { return last_; }
  constexpr bool Holds(int64_t n) const { return n >= first_ && n <= last_; }

  // The key of n, written into the caller's buffer (reused across calls).
  std::string_view Key(int64_t n, std::string& buffer) const {
    buffer.assign(prefix_);
    AppendInteger(buffer, n);
    return buffer;
  }

 private:
  std::string_view prefix_;
  int64_t first_ = 0;
  int64_t last_ = 0;
};

}  // namespace orbit
