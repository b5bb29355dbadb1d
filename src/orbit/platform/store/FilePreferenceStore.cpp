/*
 * Keeps preferences in memory and mirrors each change to a text file shared between processes. A
 * change goes into both entries_, which answers reads, and pending_, which Save replays over a
 * fresh read of the file made under the lock. Only after the new file is in place does Save clear
 * pending_ and adopt the merged map, so a failed save is retried in full by the next one. File
 * errors are logged rather than returned to the caller.
 */
#include "orbit/platform/store/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "orbit/platform/services/Log.hpp"

namespace orbit {

namespace {

// Tab and newline separate fields and lines in the file, so neither may appear raw in a key or
// value. The backslash is escaped too, or a literal backslash followed by t would read back as a
// tab.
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

// Inverse of AppendEscaped. An escape it never writes yields nullopt, which makes ReadFile skip
// the line instead of storing a guessed value.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    // Steps onto the escaped character; a backslash at the very end has none and makes the text
    // unreadable.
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
    // write may accept fewer bytes than asked: if 4096 of 10000 go out, the loop continues with
    // the remaining 5904.
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Call this right after the failing call, since a later system call may overwrite errno.
std::error_code Errno() {
  return {errno, std::generic_category()};
}

// An exclusive lock on `path` (created when missing), released when this goes. The lock file
// is never removed: removing it would let two processes lock two different files.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = Errno();
      return;
    }
    int rc;
    do {
      // Blocks until the other holders let go; a signal can interrupt the wait, which is then
      // simply resumed.
      rc = ::flock(fd_, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) error_ = Errno();
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  std::error_code Error() const { return error_; }

 private:
  int fd_ = -1;
  std::error_code error_;
};

// What a write achieved: `ec` empty when the new contents are in place; `dirSync` set when
// they are in place but the rename may not survive a crash.
struct WriteResult {
  std::error_code ec;
  std::error_code dirSync;
};

// Replaces `file` by `contents` so that a crash leaves either the old or the new file. The
// temporary file has a unique name, so two writers never write into each other's.
WriteResult WriteAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::string temp = file.string() + ".tmp.XXXXXX";
  // mkstemp replaces the X characters in temp with the name it chose, so temp names the real file
  // from here on.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return {Errno(), {}};
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // The data is synced before the rename below; otherwise a crash could leave the new name
  // pointing at incomplete contents.
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
  // Saved before close, which may change errno.
  std::error_code failed = ok ? std::error_code{} : Errno();
  // close can itself report a write error. It counts only when nothing failed earlier, so the
  // first cause is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failed = Errno();
  }
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
    // With ok still true it was the rename that failed; otherwise failed already holds the earlier
    // error.
    if (ok) failed = Errno();
    ::unlink(temp.c_str());
    return {failed, {}};
  }
  // Make the rename itself durable.
  int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has succeeded by now, so a failure from here on is reported as dirSync, not ec.
  if (dir < 0) return {{}, Errno()};
  std::error_code synced = ::fsync(dir) == 0 ? std::error_code{} : Errno();
  ::close(dir);
  return {{}, synced};
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  // A bare name such as "prefs.txt" becomes "./prefs.txt", because Save creates the parent
  // directory and WriteAtomically opens it, and neither can use an empty path.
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
  pending_.keys.insert_or_assign(std::string(key), std::string(value));
  Save();
}

void FilePreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  // The empty value records the deletion, so that Save also removes the key from what it reads
  // back from the file.
  pending_.keys.insert_or_assign(std::string(key), std::nullopt);
  Save();
}

void FilePreferenceStore::DeleteAll() {
  entries_.clear();
  // Earlier pending changes are dropped, as the clear overrides them; keys set afterwards are
  // added on top.
  pending_ = Pending{.cleared = true};
  Save();
}

void FilePreferenceStore::Pending::ApplyTo(Entries& entries) const {
  // Clearing comes first because the keys in the map were changed after the DeleteAll.
  if (cleared) entries.clear();
  for (const auto& [key, value] : keys) {
    if (value) {
      entries.insert_or_assign(key, *value);
    } else if (auto it = entries.find(key); it != entries.end()) {
      entries.erase(it);
    }
  }
}

void FilePreferenceStore::Load() {
  Entries read;
  if (ReadFile(read)) entries_ = std::move(read);
}

bool FilePreferenceStore::ReadFile(Entries& out) const {
  out.clear();
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  std::string text;
  std::error_code failed;
  if (fd < 0) {
    // The lock is on a separate file, so a missing preference file is normal before the first
    // save.
    if (errno == ENOENT) return true;  // no file yet: an empty store
    failed = Errno();
  } else {
    char buffer[4096];
    while (true) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = Errno();
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
  }
  if (failed) {
    log_.Print("PreferenceStore: cannot read " + file_.string() + ": " + failed.message() +
               "; it is left as it is and changes stay in memory");
    return false;
  }
  size_t lineNumber = 0;
  bool damaged = false;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline is still parsed, and it ends the loop by leaving rest empty.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++lineNumber;
    // The first tab is the separator, since tabs within the key are escaped. A line without one
    // leaves both optionals empty and counts as damaged.
    size_t tab = line.find('\t');
    std::optional<std::string> key, value;
    if (tab != std::string_view::npos) {
      key = Unescape(line.substr(0, tab));
      value = Unescape(line.substr(tab + 1));
    }
    if (!key || !value) {
      damaged = true;
      log_.Print("PreferenceStore: skipped unreadable line " + std::to_string(lineNumber) + " of " +
                 file_.string());
      continue;
    }
    // When a key occurs twice, the later line wins.
    out.insert_or_assign(std::move(*key), std::move(*value));
  }
  if (damaged) {
    // Keep the original aside: the next write drops the lines that could not be read.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::copy_file(file_, aside, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return true;
}

void FilePreferenceStore::Save() {
  auto cannotWrite = [&](const std::string& why) {
    log_.Print("PreferenceStore: cannot write " + file_.string() + ": " + why);
  };
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return cannotWrite(ec.message());
  std::filesystem::path lockPath = file_;
  lockPath += ".lock";
  // Held until Save returns, so no other store can write between the read below and the rename and
  // have its changes lost.
  FileLock lock(lockPath);
  if (lock.Error())
    return cannotWrite("cannot lock " + lockPath.string() + ": " + lock.Error().message());
  // What other processes wrote since this store last read, with this store's changes on top.
  Entries current;
  // ReadFile has logged the reason. pending_ is kept, so the next change tries again with these
  // included.
  if (!ReadFile(current)) return;
  pending_.ApplyTo(current);
  std::string contents;
  for (const auto& [key, value] : current) {
    AppendEscaped(contents, key);
    contents.push_back('\t');
    AppendEscaped(contents, value);
    contents.push_back('\n');
  }
  WriteResult result = WriteAtomically(file_, contents);
  if (result.ec) return cannotWrite(result.ec.message());
  if (result.dirSync) {
    log_.Print("PreferenceStore: wrote " + file_.string() +
               " but could not sync its directory: " + result.dirSync.message());
  }
  // Reached even when the directory sync failed, because the file already has the new contents.
  pending_ = Pending{};
  entries_ = std::move(current);
}

}  // namespace orbit
