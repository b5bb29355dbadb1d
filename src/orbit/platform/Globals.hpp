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

class HeadlessGlobals final : public Globals {
 public:
  std::optional<std::string> title() const override { return titleText; }
  std::optional<std::string> content() const override { return contentText; }

  // What the host answers; tests set these.
  std::optional<std::string> titleText;
  std::optional<std::string> contentText;
};

}  // namespace orbit
