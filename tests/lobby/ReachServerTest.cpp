#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "ServerLinks.hpp"

namespace orbit::lobby {
namespace {

// A loopback port with a listener on it, or (closed) one that refuses.
struct Port {
  explicit Port(bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t size = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    number = ntohs(address.sin_port);
    if (listening) {
      EXPECT_EQ(::listen(fd, 4), 0);
    } else {
      ::close(fd);
      fd = -1;
    }
  }
  ~Port() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
  uint16_t number = 0;
};

// A port that refuses is said at once, naming it and its channel; no retries first.
TEST(ReachServer, ARefusedPortIsSaidInOneLineNamingTheChannel) {
  Port game(true);
  Port relation(true);
  Port refused(false);
  std::string error;
  EXPECT_TRUE(ReachServer("127.0.0.1", game.number, relation.number, error)) << error;
  EXPECT_FALSE(ReachServer("127.0.0.1", game.number, refused.number, error));
  EXPECT_EQ(error, "connection refused by 127.0.0.1:" + std::to_string(refused.number) +
                       " (the relation channel)");
  EXPECT_FALSE(ReachServer("127.0.0.1", refused.number, relation.number, error));
  EXPECT_EQ(error, "connection refused by 127.0.0.1:" + std::to_string(refused.number) +
                       " (the game channel)");
  EXPECT_FALSE(ReachServer("no-such-host.invalid", game.number, relation.number, error));
  EXPECT_EQ(error.rfind("cannot resolve no-such-host.invalid", 0), 0u) << error;
}

}  // namespace
}  // namespace orbit::lobby
