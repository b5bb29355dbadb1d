/*
 * Turns each highlighted debug text into a journal line, so LogGreen("hi") is recorded as
 * SampleDebuger.LogGreen(hi); the journal is borrowed and must outlive this object.
 */
#pragma once

#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/SampleDebuger.hpp"

namespace orbit {

class HeadlessSampleDebuger final : public SampleDebuger {
 public:
  explicit HeadlessSampleDebuger(HostJournal& journal) : journal_(journal) {}
  void LogGreen(std::string_view text) override { journal_.Call("SampleDebuger.LogGreen", {text}); }

 private:
  HostJournal& journal_;
};

}  // namespace orbit
