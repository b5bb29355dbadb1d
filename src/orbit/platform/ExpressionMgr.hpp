#pragma once

#include <string_view>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// Sends an in-match expression, given as its list position in decimal text.
class ExpressionMgr {
 public:
  virtual ~ExpressionMgr() = default;
  virtual void SendExpression(std::string_view index) = 0;
};

class HeadlessExpressionMgr final : public ExpressionMgr {
 public:
  explicit HeadlessExpressionMgr(HostJournal& journal) : journal_(journal) {}
  void SendExpression(std::string_view index) override {
    journal_.Call("ExpressionMgr.SendExpression", {index});
  }

 private:
  HostJournal& journal_;
};

}  // namespace orbit
