#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbit {

// The one splitter of the whole tree: widget paths ("|"), table cells (";", "~"), positions
// (","), command words (" ").
//
// A text is cut at every occurrence of a one-character separator and every piece is kept:
// "a;;b" gives "a", "", "b"; a leading or trailing separator gives an empty first or last
// piece; ";" gives two empty pieces; a text without the separator gives itself. The empty text
// gives no piece at all (not one empty piece), so an empty cell or path is an empty list.
//
// The pieces view the text and nothing is allocated, so the text must outlive them: a view of
// a temporary std::string does not compile.
class SplitView {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    std::string_view operator*() const { return rest_.substr(0, rest_.find(separator_)); }
    Iterator& operator++() {
      size_t at = rest_.find(separator_);
      if (at == std::string_view::npos) {
        done_ = true;
        rest_ = {};
      } else {
        rest_.remove_prefix(at + 1);
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& o) const {
      return done_ == o.done_ && (done_ || rest_.data() == o.rest_.data());
    }

   private:
    friend class SplitView;
    Iterator(std::string_view rest, char separator, bool done)
        : rest_(rest), separator_(separator), done_(done) {}

    std::string_view rest_;
    char separator_ = ';';
    bool done_ = true;
  };

  constexpr SplitView(std::string_view text, char separator) : text_(text), separator_(separator) {}
  constexpr SplitView(const char* text, char separator) : text_(text), separator_(separator) {}
  SplitView(const std::string& text, char separator) : text_(text), separator_(separator) {}
  SplitView(std::string&& text, char separator) = delete;

  Iterator begin() const { return text_.empty() ? end() : Iterator(text_, separator_, false); }
  Iterator end() const { return Iterator({}, separator_, true); }
  bool empty() const { return text_.empty(); }
  size_t size() const {
    if (text_.empty()) return 0;
    size_t n = 1;
    for (char c : text_) n += c == separator_ ? 1 : 0;
    return n;
  }
  // The n-th piece counting from 0; empty past the end.
  std::string_view operator[](size_t n) const {
    for (std::string_view piece : *this) {
      if (n-- == 0) return piece;
    }
    return {};
  }

 private:
  std::string_view text_;
  char separator_;
};

// The pieces of SplitView gathered into a list, for callers that index or keep them.
template <class Text>
std::vector<std::string_view> SplitString(Text&& text, char separator) {
  SplitView pieces(std::forward<Text>(text), separator);
  std::vector<std::string_view> out;
  out.reserve(pieces.size());
  for (std::string_view piece : pieces) out.push_back(piece);
  return out;
}

}  // namespace orbit
