#pragma once

#include <ranges>

namespace orbit {

// Position, counted from 1, of the first element equal to the value; -1 when there is none.
template <std::ranges::input_range List, class Value>
int Contains(const List& list, const Value& value) {
  int position = 1;
  for (const auto& element : list) {
    if (element == value) return position;
    ++position;
  }
  return -1;
}

}  // namespace orbit
