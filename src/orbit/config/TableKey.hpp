#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbit {

// The id of a row as a caller holds it: a number or its decimal text. Rows are keyed by the
// decimal text of their id, so a text only finds a row when it is that exact text ("8", not
// "08" or "+8"); anything else finds nothing.
class TableKey {
 public:
  template <std::integral I>
  constexpr TableKey(I id)
      : value_(static_cast<int64_t>(id)), valid_(InRange(id)), wide_(!InRange(id)) {}
  constexpr TableKey(std::string_view text) : text_(text) { Parse(text); }
  constexpr TableKey(const char* text) : TableKey(std::string_view(text)) {}

  constexpr bool Valid() const { return valid_; }
  constexpr int64_t Value() const { return value_; }

  // The key as it is written in log lines: the decimal id (also one too large for a row), or
  // the text that named no id.
  void AppendTo(std::string& out) const;

 private:
  template <std::integral I>
  static constexpr bool InRange(I id) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
      return id <= static_cast<uint64_t>(INT64_MAX);
    } else {
      return true;
    }
  }
  constexpr void Parse(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 18) return;
    if (digits.size() > 1 && digits.front() == '0') return;
    if (negative && digits == "0") return;
    int64_t v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return;
      v = v * 10 + (c - '0');
    }
    value_ = negative ? -v : v;
    valid_ = true;
  }

  int64_t value_ = 0;
  bool valid_ = false;
  bool wide_ = false;  // an unsigned id above every row's: value_ holds its bits
  std::string_view text_;
};

}  // namespace orbit
