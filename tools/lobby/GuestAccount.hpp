#pragma once

#include <filesystem>
#include <string>

#include "orbit/host/HostSession.hpp"

namespace orbit::lobby {

// The remembered guest: an account name and a random secret sent as its password. Made once,
// kept in a file only its owner can read, and never written to a log or shown.
using GuestAccount = host::Guest;

// Reads the guest kept in file, or makes one (32 random bytes from libsodium) and keeps it
// there, readable and writable by the user alone (0600). A file others can read is narrowed to
// 0600 first. False with a one-line reason when the file cannot be read or written.
bool LoadOrCreateGuest(const std::filesystem::path& file, GuestAccount& guest, std::string& error);

}  // namespace orbit::lobby
