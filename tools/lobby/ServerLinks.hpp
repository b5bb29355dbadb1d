#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Link.hpp"

namespace orbit::lobby {

// HOST:GAMEPORT,IMPORT (127.0.0.1:7001,7002); false with a one-line reason.
bool ParseServerAddress(std::string_view text, std::string& host, uint16_t& gamePort,
                        uint16_t& imPort, std::string& error);

// One connect to each port, at once: false with the reason in one line ("connection refused by
// 127.0.0.1:7001") when either cannot be reached, or when the game port answers a heartbeat with
// bytes that do not parse as frames ("127.0.0.1:8080 is not an orbit-server: its answer
// \"HTTP/1.1 400 Bad \" does not parse as frames (...)"), so a wrong --server is said before the
// transport's retries begin.
bool ReachServer(const std::string& host, uint16_t gamePort, uint16_t imPort, std::string& error);

// The TCP transport to a running orbit-server, on both channels.
std::unique_ptr<Link> ConnectToServer(const std::string& host, uint16_t gamePort, uint16_t imPort);

// An orbit-server started in this process on ephemeral loopback ports, with its database at
// dbPath and its log in logPath, and the TCP transport to it. Throws with the reason when the
// server cannot start.
std::unique_ptr<Link> StartEmbeddedServer(const std::filesystem::path& dbPath,
                                          const std::filesystem::path& logPath);

}  // namespace orbit::lobby
