#pragma once

#include <string>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's display form of a time span.
class UIUtil {
 public:
  virtual ~UIUtil() = default;
  virtual std::string ConverSecToString(double seconds) = 0;
};

// "MM:SS" of the whole seconds (minutes may exceed 59); below zero shows "00:00".
class HeadlessUIUtil final : public UIUtil {
 public:
  explicit HeadlessUIUtil(HostJournal& journal) : journal_(journal) {}
  std::string ConverSecToString(double seconds) override;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
