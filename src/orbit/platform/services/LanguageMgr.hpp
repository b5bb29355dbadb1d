#pragma once

#include <string>
#include <string_view>

namespace orbit {

// The host's language service: "Chinese", "ChineseSimplified", "ChineseTraditional" or
// "English"; setting a language takes effect at the next start, which GameQuit leads to.
class LanguageMgr {
 public:
  virtual ~LanguageMgr() = default;
  virtual std::string_view GetLanguage() const = 0;
  virtual void SetLanguage(std::string_view tag) = 0;
  virtual void GameQuit() = 0;
};

}  // namespace orbit
