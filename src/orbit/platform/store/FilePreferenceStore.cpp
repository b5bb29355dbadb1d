#include "orbit/platform/store/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "orbit/platform/services/Log.hpp"

namespace orbit {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out.push_back('\\');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Writes the whole buffer to a file descriptor; false on any failure.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Replaces `file` by `contents` so that a crash leaves either the old or the new file.
std::error_code WriteAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return ec;
  std::filesystem::path temp = file;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return {errno, std::generic_category()};
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  int saved = errno;
  ::close(fd);
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return {saved, std::generic_category()};
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return ec;
  }
  // Make the rename itself durable.
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  if (file_.parent_path().empty()) file_ = std::filesystem::path(".") / file_;
  Load();
}

std::filesystem::path FilePreferenceStore::DataDirectory(const char* xdgDataHome,
                                                         const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return std::filesystem::path(xdgDataHome) / "orbit";
  }
  if (home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "orbit";
  }
  return "orbit-data";
}

std::filesystem::path FilePreferenceStore::DefaultFile() {
  return DataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) / "preferences.txt";
}

std::optional<std::string> FilePreferenceStore::GetString(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void FilePreferenceStore::SetString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
  Save();
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  Save();
}

void FilePreferenceStore::DeleteAll() {
  entries_.clear();
  Save();
}

void FilePreferenceStore::Load() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;  // no file yet: an empty store
  std::string line;
  size_t lineNumber = 0;
  bool damaged = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    size_t tab = line.find('\t');
    std::optional<std::string> key, value;
    if (tab != std::string::npos) {
      key = Unescape(std::string_view(line).substr(0, tab));
      value = Unescape(std::string_view(line).substr(tab + 1));
    }
    if (!key || !value) {
      damaged = true;
      log_.Print("PreferenceStore: skipped unreadable line " + std::to_string(lineNumber) + " of " +
                 file_.string());
      continue;
    }
    entries_.insert_or_assign(std::move(*key), std::move(*value));
  }
  if (damaged) {
    // Keep the original aside: the next write drops the lines that could not be read.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::copy_file(file_, aside, std::filesystem::copy_options::overwrite_existing, ec);
  }
}

void FilePreferenceStore::Save() {
  std::string contents;
  for (const auto& [key, value] : entries_) {
    AppendEscaped(contents, key);
    contents.push_back('\t');
    AppendEscaped(contents, value);
    contents.push_back('\n');
  }
  if (std::error_code ec = WriteAtomically(file_, contents)) {
    log_.Print("PreferenceStore: cannot write " + file_.string() + ": " + ec.message());
  }
}

}  // namespace orbit
