#pragma once

#include <memory>

namespace orbit {

// What a layout binds widgets for: a screen, a page, a list row, a pool item. Every listener
// bound for it holds a weak reference to its life and does nothing once it has gone, whatever
// outlives it (the tree, a clone of a row, the rows of a list bound again).
class LayoutOwner {
 public:
  LayoutOwner() = default;
  LayoutOwner(const LayoutOwner&) : LayoutOwner() {}  // a copy lives a life of its own
  LayoutOwner& operator=(const LayoutOwner&) { return *this; }
  virtual ~LayoutOwner() = default;

  // A callable that runs `call` only while this owner lives.
  template <class F>
  auto WhileAlive(F call) const {
    // Made with the first listener: an owner that never binds (a screen not yet opened) costs
    // no allocation.
    if (!life_) life_ = std::make_shared<const bool>(true);
    return [life = std::weak_ptr<const bool>(life_), call = std::move(call)](auto&&... args) {
      if (!life.expired()) call(args...);
    };
  }

 private:
  mutable std::shared_ptr<const bool> life_;
};

}  // namespace orbit
