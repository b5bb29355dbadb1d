/*
 * Keeps one guest identity in a two-line file, the name first and the secret second.
 * LoadOrCreateGuest tries to create the file and falls back to Read when it already exists, so a
 * later run gets the same guest.
 */
#include "GuestAccount.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "Hex.hpp"

namespace orbit::lobby {

namespace {

// The buffer holds 32 bytes, so bytes must not exceed 32.
std::string RandomHex(size_t bytes) {
  std::array<uint8_t, 32> buffer{};
  randombytes_buf(buffer.data(), bytes);
  std::string hex = msg::ToHex(std::span<const uint8_t>(buffer.data(), bytes));
  sodium_memzero(buffer.data(), buffer.size());
  return hex;
}

bool Read(const std::filesystem::path& file, GuestAccount& guest, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    error = "cannot read the guest file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  // 077 selects the group and other bits: 0644 leaves 044, so the mode is narrowed before the
  // secret is read.
  if ((info.st_mode & 077) != 0 && ::chmod(file.c_str(), 0600) != 0) {
    error = "cannot make the guest file " + file.string() + " private: " + std::strerror(errno);
    return false;
  }
  std::ifstream in(file);
  if (!std::getline(in, guest.name) || !std::getline(in, guest.secret) || guest.name.empty() ||
      guest.secret.empty()) {
    error = "the guest file " + file.string() + " is damaged: remove it to make a new guest";
    return false;
  }
  return true;
}

}  // namespace

bool LoadOrCreateGuest(const std::filesystem::path& file, GuestAccount& guest, std::string& error) {
  if (sodium_init() < 0) {
    error = "libsodium cannot start";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // O_EXCL makes the existence check and the creation one step, so of two shells starting together
  // just one makes the guest.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return Read(file, guest, error);
    error = "cannot write the guest file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  GuestAccount made{"guest-" + RandomHex(6), RandomHex(32)};
  std::string text = made.name + "\n" + made.secret + "\n";
  // A short write counts as a failure too.
  bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                 ::fsync(fd) == 0;
  sodium_memzero(text.data(), text.size());
  ::close(fd);
  // A partial file left behind would be found by the next run and reported as damaged.
  if (!written) {
    ::unlink(file.c_str());
    error = "cannot write the guest file " + file.string();
    return false;
  }
  guest = std::move(made);
  return true;
}

}  // namespace orbit::lobby
