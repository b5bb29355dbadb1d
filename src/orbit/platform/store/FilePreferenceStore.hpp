#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

class Log;

// A preference store kept in one text file, one escaped "key<TAB>value" line per entry. Every
// change rewrites the file atomically (a temporary beside it, synced, then renamed over it), so
// a crash leaves either the old or the new contents. A write that fails is logged; the change
// stays in memory and the file keeps its last good contents.
class FilePreferenceStore final : public PreferenceStore {
 public:
  FilePreferenceStore(std::filesystem::path file, Log& log);

  // The data directory of orbit: $XDG_DATA_HOME/orbit when that is an absolute path, else
  // $HOME/.local/share/orbit, else ./orbit-data.
  static std::filesystem::path DataDirectory(const char* xdgDataHome, const char* home);
  // DataDirectory from the environment, with the store's file name.
  static std::filesystem::path DefaultFile();

  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Save();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace orbit
