/*
 * Records each debug message in the host journal under one fixed call name with the text as its
 * argument; nothing is kept in the object itself, and the journal must outlive it.
 */
#pragma once

#include <string_view>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's highlighted debug log.
class SampleDebuger {
 public:
  virtual ~SampleDebuger() = default;
  virtual void LogGreen(std::string_view text) = 0;
};

class HeadlessSampleDebuger final : public SampleDebuger {
 public:
  explicit HeadlessSampleDebuger(HostJournal& journal) : journal_(journal) {}
  void LogGreen(std::string_view text) override { journal_.Call("SampleDebuger.LogGreen", {text}); }

 private:
  HostJournal& journal_;
};

}  // namespace orbit
