#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace orbit {

// The id of a row as a caller holds it: a number or its decimal text. Rows are keyed by the
// decimal text of their id, so a text only finds a row when it is that exact text ("8", not
// "08" or "+8"); anything else finds nothing.
//
// Two words, so it travels in registers: the id, or for a key that names no id the length of
// its text beside the text itself; an unsigned id above every row's keeps its bits beside a
// marker, so its log line still shows the number.
class TableKey {
 public:
  template <std::integral I>
  constexpr TableKey(I id)
      : value_(static_cast<int64_t>(id)), text_(InRange(id) ? nullptr : kWide) {}
  constexpr TableKey(std::string_view text) { Parse(text); }
  constexpr TableKey(const char* text) : TableKey(std::string_view(text)) {}

  constexpr bool Valid() const { return text_ == nullptr; }
  constexpr int64_t Value() const { return Valid() ? value_ : 0; }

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
    // Not an id until the digits say so: the text is kept for the log line.
    value_ = static_cast<int64_t>(text.size());
    text_ = text.data() != nullptr ? text.data() : "";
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
    text_ = nullptr;
  }
  constexpr bool Wide() const { return text_ == kWide; }
  constexpr std::string_view Text() const {
    return Valid() || Wide() ? std::string_view()
                             : std::string_view(text_, static_cast<size_t>(value_));
  }

  static constexpr char kWide[] = "";

  int64_t value_ = 0;
  const char* text_ = nullptr;  // nullptr: value_ is the id
};

}  // namespace orbit
