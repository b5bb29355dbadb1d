/*
 * Turns store, user centre and clipboard requests into journal entries, so a headless run can be
 * checked by what was asked of the host. Only pasted text leaves state behind; a payment is just
 * recorded and reports no result.
 */
#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// The host's mobile platform: store purchase, user centre and clipboard.
class TesselMobileManager {
 public:
  virtual ~TesselMobileManager() = default;
  virtual void Pay(std::string_view productId) = 0;
  virtual void UserCenter() = 0;
  virtual void PasteText(std::string_view text) = 0;
};

class HeadlessTesselMobileManager final : public TesselMobileManager {
 public:
  explicit HeadlessTesselMobileManager(HostJournal& journal) : journal_(journal) {}

  void Pay(std::string_view productId) override {
    journal_.Call("TesselMobileManager.Pay", {productId});
  }
  void UserCenter() override { journal_.Call("TesselMobileManager.UserCenter"); }
  void PasteText(std::string_view text) override {
    journal_.Call("TesselMobileManager.PasteText", {text});
    clipboard = std::string(text);
  }

  // Holds the last pasted text as an owned copy, since the view passed in may not outlive the
  // call.
  std::string clipboard;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
