#pragma once

#include <optional>
#include <string>

#include "orbit/platform/services/Globals.hpp"

namespace orbit {

class HeadlessGlobals final : public Globals {
 public:
  std::optional<std::string> title() const override { return titleText; }
  std::optional<std::string> content() const override { return contentText; }

  // What the host answers; tests set these.
  std::optional<std::string> titleText;
  std::optional<std::string> contentText;
};

}  // namespace orbit
