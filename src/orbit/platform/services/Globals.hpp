#pragma once

#include <optional>
#include <string>

namespace orbit {

// The host's notice of the day: a title and a content, either possibly absent.
class Globals {
 public:
  virtual ~Globals() = default;
  virtual std::optional<std::string> title() const = 0;
  virtual std::optional<std::string> content() const = 0;
};

}  // namespace orbit
