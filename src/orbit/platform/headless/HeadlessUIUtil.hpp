#pragma once

#include <string>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/UIUtil.hpp"

namespace orbit {

// "MM:SS" of the whole seconds (minutes may exceed 59); below zero shows "00:00".
class HeadlessUIUtil final : public UIUtil {
 public:
  explicit HeadlessUIUtil(HostJournal& journal) : journal_(journal) {}
  std::string ConverSecToString(double seconds) override;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
