#pragma once

#include <stdexcept>

namespace orbit::msg {

// Input orbit-msg cannot use; what() is one line naming the problem.
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace orbit::msg
