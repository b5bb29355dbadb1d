#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "orbit/platform/services/WidgetValue.hpp"

namespace orbit::gui {

// The listeners of a control, in the order added. Nearly every control has one (its row's or
// screen's handler), kept inside the list; more go to the heap.
class ListenerList {
 public:
  size_t size() const { return first_ ? 1 + more_.size() : 0; }
  bool empty() const { return !first_; }
  const Listener& operator[](size_t i) const { return i == 0 ? *first_ : more_[i - 1]; }
  void push_back(Listener listener) {
    if (!first_) {
      first_ = std::move(listener);
    } else {
      more_.push_back(std::move(listener));
    }
  }
  void clear() {
    first_.reset();
    more_.clear();
  }

 private:
  std::optional<Listener> first_;
  std::vector<Listener> more_;
};

}  // namespace orbit::gui
