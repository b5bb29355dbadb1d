#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "orbit/text/Split.hpp"

namespace orbit {

// Typed text cells of the design tables. The table compiler checks their form at build time,
// so the views below can split them without further checks.

// A list of (id, amount) pairs, "3~35;12~10", or "0" for none.
struct PairListCell {
  std::string_view text;
  constexpr bool IsNone() const { return text == "0"; }
  bool operator==(const PairListCell&) const = default;
};

// A list of ids separated by ";", "30010020;30000050", or "0" for none.
struct IdListCell {
  std::string_view text;
  constexpr bool IsNone() const { return text == "0"; }
  bool operator==(const IdListCell&) const = default;
};

// A text of a packed table (PackedRows): where it lies in the table's blob and how long it is;
// an empty optional cell has kAbsent for its size.
struct PackedText {
  static constexpr uint32_t kAbsent = 0xFFFFFFFF;
  uint32_t at = 0;
  uint32_t size = 0;
};

// A packed cell made into the row's member: a text as a view into the blob, a number as is.
template <class T>
constexpr T Unpack(const T& value, const char* /*blob*/) {
  return value;
}
template <class T>
requires std::same_as<T, std::string_view>
constexpr T Unpack(PackedText text, const char* blob) {
  return {blob + text.at, text.size};
}
template <class T>
requires std::same_as<T, std::optional<std::string_view>>
constexpr T Unpack(PackedText text, const char* blob) {
  if (text.size == PackedText::kAbsent) return std::nullopt;
  return std::string_view(blob + text.at, text.size);
}

// The ids of an id-list cell as their decimal texts, in cell order; none for "0" or an empty
// text.
class IdList {
 public:
  IdList() = default;
  explicit IdList(std::string_view text) : ids_(text == "0" ? std::string_view{} : text, ';') {}
  SplitView::Iterator begin() const { return ids_.begin(); }
  SplitView::Iterator end() const { return ids_.end(); }
  size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  std::string_view operator[](size_t n) const { return ids_[n]; }

 private:
  SplitView ids_{std::string_view{}, ';'};
};

// One pair of an attribute cell; both parts stay the decimal texts written in the cell.
struct AttrPair {
  std::string_view id;
  std::string_view amount;
  bool operator==(const AttrPair&) const = default;
};

// The pairs of an attribute cell, in cell order.
class AttrPairs {
 public:
  class Iterator {
   public:
    using value_type = AttrPair;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(SplitView::Iterator piece) : piece_(piece) {}
    AttrPair operator*() const {
      std::string_view p = *piece_;
      size_t tilde = p.find('~');
      if (tilde == std::string_view::npos) return {p, {}};
      return {p.substr(0, tilde), p.substr(tilde + 1)};
    }
    Iterator& operator++() {
      ++piece_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator&) const = default;

   private:
    SplitView::Iterator piece_;
  };

  explicit constexpr AttrPairs(std::string_view text) : pieces_(text, ';') {}
  Iterator begin() const { return Iterator(pieces_.begin()); }
  Iterator end() const { return Iterator(pieces_.end()); }
  size_t size() const { return pieces_.size(); }
  AttrPair operator[](size_t n) const {
    auto it = begin();
    while (n-- > 0 && it != end()) ++it;
    return it == end() ? AttrPair{} : *it;
  }

 private:
  SplitView pieces_;
};

}  // namespace orbit
