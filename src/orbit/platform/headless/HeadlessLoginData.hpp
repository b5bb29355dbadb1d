#pragma once

#include <cstdint>
#include <string>

#include "orbit/platform/headless/HostJournal.hpp"
#include "orbit/platform/services/LoginData.hpp"

namespace orbit {

class HeadlessLoginData final : public LoginData {
 public:
  explicit HeadlessLoginData(HostJournal& journal) : journal_(journal) {}

  uint32_t GetTime() const override {
    journal_.Call("LoginData.GetTime");
    return time;
  }
  std::string GetSign() const override {
    journal_.Call("LoginData.GetSign");  // the call only, never the value
    return sign;
  }

  // What the host answers; tests set these.
  uint32_t time = 0;
  std::string sign;

 private:
  HostJournal& journal_;
};

}  // namespace orbit
