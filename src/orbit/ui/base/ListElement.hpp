#pragma once

#include <type_traits>

#include "orbit/util/EventArg.hpp"

namespace orbit {

// One data element handed to a row, viewed without a copy (the same view the dispatcher uses
// for fired values): rows ask for the type they show with Get<T>().
using ListElement = EventArg;

// Walks a list of elements in order and stops at the first absent one (a null pointer in a list
// of pointers: the gap of a list with holes) or when f(position, element) answers false;
// returns how many positions f took.
template <class Range, class F>
int ForEachElement(const Range& elements, F&& f) {
  int taken = 0;
  for (const auto& element : elements) {
    using E = std::remove_cvref_t<decltype(element)>;
    if constexpr (std::is_pointer_v<E>) {
      if (element == nullptr || !f(taken + 1, ListElement::Of(*element))) break;
    } else {
      if (!f(taken + 1, ListElement::Of(element))) break;
    }
    ++taken;
  }
  return taken;
}

}  // namespace orbit
