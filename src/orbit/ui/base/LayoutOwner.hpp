#pragma once

#include <cstdint>
#include <utility>

namespace orbit {

// What a layout binds widgets for: a screen, a page, a list row, a pool item. Every listener
// bound for it holds a handle to its life and does nothing once it has gone, whatever outlives
// it (the tree, a clone of a row, the rows of a list bound again).
//
// A life is a slot of a table kept per thread (owners live and die on the UI's thread) with a
// generation that changes when its owner goes: taking one allocates nothing once the table has
// grown to the owners alive at once, and a handle is two words, so a listener holding it and a
// handler's address fits a std::function's own storage.
class LayoutOwner {
 public:
  // Finds its owner while the owner lives, nothing after.
  class Life {
   public:
    Life() = default;
    LayoutOwner* Owner() const;

   private:
    friend class LayoutOwner;
    Life(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: no owner
  };

  LayoutOwner() = default;
  LayoutOwner(const LayoutOwner&) : LayoutOwner() {}  // a copy lives a life of its own
  LayoutOwner& operator=(const LayoutOwner&) { return *this; }
  virtual ~LayoutOwner();

  // This owner's life, taken at the first call (an owner that never binds, such as a screen not
  // yet opened, takes none).
  Life LifeHandle() const;

  // A callable that runs `call` only while this owner lives.
  template <class F>
  auto WhileAlive(F call) const {
    return [life = LifeHandle(), call = std::move(call)](auto&&... args) {
      if (life.Owner() != nullptr) call(args...);
    };
  }

 private:
  mutable Life life_;
};

}  // namespace orbit
