#pragma once

#include <cstddef>

namespace orbit::testing {

// Counts the global operator new calls made on this thread while alive. Only meaningful in a
// binary that links AllocationCounter.cpp's replacement of operator new.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  size_t Count() const;

 private:
  size_t start_;
};

}  // namespace orbit::testing
