#pragma once

#include <string>
#include <string_view>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/TesselMobileManager.hpp"

namespace orbit {

class HeadlessTesselMobileManager final : public TesselMobileManager {
 public:
  explicit HeadlessTesselMobileManager(HostJournal& journal) : journal_(journal) {}

  void Pay(std::string_view productId) override {
    journal_.Call("TesselMobileManager.Pay", {productId});
  }
  void UserCenter() override { journal_.Call("TesselMobileManager.UserCenter"); }
  void PasteText(std::string_view text) override {
    journal_.Add(ClipboardRecord{std::string(text)});
    clipboard = std::string(text);
  }

  std::string clipboard;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
