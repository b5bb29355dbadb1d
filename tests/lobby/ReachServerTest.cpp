#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "ServerLinks.hpp"
#include "orbit/protocol/Codec.hpp"
#include "orbit/protocol/CommonRecords.hpp"
#include "orbit/protocol/Framing.hpp"
#include "orbit/protocol/MsgEnum.hpp"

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

// A listener that answers each connection with the same bytes (after reading what the client
// sent first, when it waits for a request) and closes it.
struct Peer {
  Peer(std::vector<uint8_t> answer, bool readFirst) : port(true) {
    thread = std::thread([this, answer = std::move(answer), readFirst] {
      for (;;) {
        int client = ::accept(port.fd, nullptr, nullptr);
        if (client < 0) return;
        uint8_t request[64];
        if (readFirst) (void)::recv(client, request, sizeof(request), 0);
        (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
      }
    });
  }
  ~Peer() {
    ::shutdown(port.fd, SHUT_RDWR);
    thread.join();
  }
  Port port;
  std::thread thread;
};

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// What an orbit-server's game channel answers a heartbeat with.
std::vector<uint8_t> HeartbeatAnswer() {
  BinaryWriter body;
  Encode(body, NullStruct{});
  return MakeFrame(ToWire(MsgEnum::LOGIN_ACK_CLIENT_HEART_BEAT), body.Bytes());
}

// A port that refuses is said at once, naming it and its channel; no retries first.
TEST(ReachServer, ARefusedPortIsSaidInOneLineNamingTheChannel) {
  Peer server(HeartbeatAnswer(), true);
  Port& game = server.port;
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

// An address that answers what does not parse as frames is said at once in one line: an HTTP
// server answering the heartbeat, a port that writes garbage as it accepts, a frame of a message
// no orbit-server sends, a few bytes and the end.
TEST(ReachServer, AnAddressThatIsNotAnOrbitServerIsSaidInOneLine) {
  Port relation(true);
  struct Case {
    std::vector<uint8_t> answer;
    bool readFirst;
    std::string said;  // after "127.0.0.1:PORT is not an orbit-server: its answer "
  };
  const Case cases[] = {
      {Bytes("HTTP/1.1 400 Bad Request\r\n\r\n"), true,
       "\"HTTP/1.1 400 Bad\" does not parse as frames (a frame of 825184340 bytes)"},
      {Bytes("\x13\x37garbage\n"), false,
       "\"\\x137garbage\\n\" does not parse as frames (a frame of 1651663207 bytes)"},
      {MakeFrame(60000, {}), true,
       "\"`\\xea\\x00\\x00\\x00\\x00\" does not parse as frames (no message 60000)"},
      {Bytes("ok"), true, "\"ok\" is no frame"},
  };
  for (const Case& c : cases) {
    Peer peer(c.answer, c.readFirst);
    std::string error;
    EXPECT_FALSE(ReachServer("127.0.0.1", peer.port.number, relation.number, error));
    EXPECT_EQ(error, "127.0.0.1:" + std::to_string(peer.port.number) +
                         " is not an orbit-server: its answer " + c.said + " (the game channel)");
  }
  // A heartbeat answered as an orbit-server answers it passes.
  Peer server(HeartbeatAnswer(), true);
  std::string error;
  EXPECT_TRUE(ReachServer("127.0.0.1", server.port.number, relation.number, error)) << error;
}

}  // namespace
}  // namespace orbit::lobby
