/*
 * Records the expression index it is sent in the shared journal, exactly as given, and does
 * nothing else with it.
 */
#pragma once

#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/ExpressionMgr.hpp"

namespace orbit {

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
