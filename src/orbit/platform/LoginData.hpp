#pragma once

#include <cstdint>
#include <string>

#include "orbit/platform/HostJournal.hpp"

namespace orbit {

// What the host kept from the login: its time and signature. The signature is a secret: it is
// passed on to the relation server and never written to a log or the journal.
class LoginData {
 public:
  virtual ~LoginData() = default;
  virtual uint32_t GetTime() const = 0;
  virtual std::string GetSign() const = 0;
};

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
