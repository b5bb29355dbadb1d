#pragma once

#include <string_view>

namespace orbit {

// Sends an in-match expression, given as its list position in decimal text.
class ExpressionMgr {
 public:
  virtual ~ExpressionMgr() = default;
  virtual void SendExpression(std::string_view index) = 0;
};

}  // namespace orbit
