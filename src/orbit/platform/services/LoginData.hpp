#pragma once

#include <cstdint>
#include <string>

namespace orbit {

// What the host kept from the login: its time and signature. The signature is a secret: it is
// passed on to the relation server and never written to a log or the journal.
class LoginData {
 public:
  virtual ~LoginData() = default;
  virtual uint32_t GetTime() const = 0;
  virtual std::string GetSign() const = 0;
};

}  // namespace orbit
