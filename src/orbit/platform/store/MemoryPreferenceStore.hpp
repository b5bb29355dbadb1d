#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

// Lives as long as the process (tests, and hosts that persist elsewhere).
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace orbit
