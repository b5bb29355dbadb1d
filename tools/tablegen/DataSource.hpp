#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orbit::tablegen {

// Where the data files are: the data folder, and optionally an overlay folder whose files
// replace the data folder's files of the same relative path (how the tests break one table
// while every other table stays the real one).
struct DataSource {
  std::string dataDir;
  std::string overlayDir;

  struct File {
    std::string fsPath;
    std::string shownPath;
  };

  File Resolve(std::string_view relative) const {
    if (!overlayDir.empty()) {
      std::string candidate = Join(overlayDir, relative);
      if (std::filesystem::exists(candidate)) return {candidate, candidate};
    }
    std::string path = Join(dataDir, relative);
    return {path, path};
  }

  static std::string Join(std::string_view dir, std::string_view relative) {
    std::string out(dir);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(relative);
    return out;
  }
};

}  // namespace orbit::tablegen
