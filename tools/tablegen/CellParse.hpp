#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/tables/TableCells.hpp"

namespace orbit::tablegen {

// Each parser reads one cell into a member of the member's type and gives an empty text on
// success or the reason it failed. Texts are views of the cell, which outlives the rows.

inline bool ParseWhole(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

inline std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

inline std::string ParseCell(std::string_view text, int32_t& out) {
  if (text.empty()) return "empty cell, expected a whole number";
  if (!ParseWhole(text, out)) return Quoted(text) + " is not a whole number";
  return {};
}

inline std::string ParseCell(std::string_view text, double& out) {
  if (text.empty()) return "empty cell, expected a number";
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(out)) {
    return Quoted(text) + " is not a number";
  }
  return {};
}

inline std::string ParseCell(std::string_view text, std::string_view& out) {
  out = text;
  return {};
}

// "0", or pairs "id~amount" joined by ";".
inline std::string ParseCell(std::string_view text, PairListCell& out) {
  out.text = text;
  if (text.empty()) return "empty cell, expected \"0\" or a list of id~amount pairs";
  if (text == "0") return {};
  for (std::string_view piece : SplitView(text, ';')) {
    size_t tilde = piece.find('~');
    int32_t id = 0;
    int32_t amount = 0;
    if (tilde == std::string_view::npos || !ParseWhole(piece.substr(0, tilde), id) ||
        !ParseWhole(piece.substr(tilde + 1), amount)) {
      return Quoted(text) + " is not \"0\" or a list of id~amount pairs joined by \";\"";
    }
  }
  return {};
}

// "0", or ids joined by ";".
inline std::string ParseCell(std::string_view text, IdListCell& out) {
  out.text = text;
  if (text.empty()) return "empty cell, expected \"0\" or a list of ids";
  if (text == "0") return {};
  for (std::string_view piece : SplitView(text, ';')) {
    int32_t id = 0;
    if (!ParseWhole(piece, id)) {
      return Quoted(text) + " is not \"0\" or a list of ids joined by \";\"";
    }
  }
  return {};
}

// An empty cell is an absent value.
template <class T>
std::string ParseCell(std::string_view text, std::optional<T>& out) {
  if (text.empty()) {
    out.reset();
    return {};
  }
  T value{};
  std::string problem = ParseCell(text, value);
  if (problem.empty()) out = value;
  return problem;
}

}  // namespace orbit::tablegen
