#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {

class Log;

// A preference store kept in one text file, one escaped "key<TAB>value" line per entry, that
// several processes may share. Every change takes an exclusive lock (flock on the file's
// ".lock" companion), reads the file again under it, applies this store's changes not yet
// written to what it read (so another process's keys survive), writes a temporary file of a
// unique name beside it, syncs it, renames it over the file and syncs the directory. A reader
// sees either the old or the new file, never a torn one.
//
// A file that exists but cannot be read (permissions, I/O errors) is never overwritten: the
// store logs it, keeps the change in memory and tries again at the next change. A write that
// fails is logged the same way; the file keeps its last good contents. Reads answer from
// memory: the file as of start-up or this store's last change, with its own changes on top.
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
  using Entries = std::map<std::string, std::string, std::less<>>;
  // Changes not yet in the file: a DeleteAll, then keys set (a value) or deleted (none).
  struct Pending {
    bool cleared = false;
    std::map<std::string, std::optional<std::string>, std::less<>> keys;
    void ApplyTo(Entries& entries) const;
  };

  void Load();
  // Reads the file into `out`; false, logged, when it exists but cannot be read.
  bool ReadFile(Entries& out) const;
  void Save();

  std::filesystem::path file_;
  Log& log_;
  Entries entries_;
  Pending pending_;
};

}  // namespace orbit
