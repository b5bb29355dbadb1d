// orbit-server admin: one command line over the running server's owner-only local socket.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ClientInbox.hpp"
#include "ServerTestSupport.hpp"
#include "orbit/common/EnumUpdateAvatarType.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/admin/AdminSocket.hpp"
#include "server/admin/OrbitServer.hpp"

namespace orbit::testing {
namespace {

constexpr const char* kSecret = "host-kept guest secret 0123456789";

TEST(Admin, CommandsReachTheRunningServerThroughAnOwnerOnlySocket) {
  TempDir dir;
  std::string db = dir.Path("store/orbit.db");
  ServerProcess server(db);
  ASSERT_NE(server.gamePort, 0);
  TcpClientRuntime c(server.gamePort, server.imPort);
  ASSERT_NE(c.GuestEnter("ann", kSecret), 0u);
  ASSERT_EQ(c.runtime.playerManager.GetDiamond(), 200u);

  std::string socket = server::AdminSocketPath(db);
  struct stat st {};
  ASSERT_EQ(stat(socket.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(dir.Path("store/orbit-admin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  auto admin = [&](std::vector<std::string> words) {
    words.insert(words.begin(), {"admin", "--db", db});
    return RunServerCommand(words);
  };
  EXPECT_EQ(admin({"status"}), 0);

  Inbox<L2CUpdateAvatarInfo> updates(c, MsgEnum::LOGIN_NOTIFY_CLIENT_AVATAR_INFO);
  EXPECT_EQ(admin({"grant", "ann", "diamonds+=50"}), 0);  // the operator grammar: an addition
  L2CUpdateAvatarInfo u = updates.Next();
  EXPECT_EQ(u.uiType, common::UpdateAvatarType_Diamond);
  EXPECT_EQ(u.uiValue, 250u);
  EXPECT_EQ(c.runtime.playerManager.GetDiamond(), 250u);

  struct Refused {
    std::vector<std::string> words;
  } refused[] = {{{"grant", "nobody", "gold=5"}},
                 {{"grant", "ann", "cups", "5"}},
                 {{"grant", "ann", "gold=-5"}},
                 {{"grant", "ann", "level=0"}},
                 {{"grant", "ann", "item=999"}},
                 {{"match", "nobody"}},
                 {{"dance"}},
                 {{"grant", "ann"}}};  // no command at all is an interactive session
  for (const Refused& r : refused)
    EXPECT_EQ(admin(r.words), 1) << ::testing::PrintToString(r.words);

  Inbox<L2CNotifyEnterRoom> rooms(c, MsgEnum::LOGIN_NOTIFY_CLIENT_ENTER_ROOM);
  EXPECT_EQ(admin({"match", "ann"}), 0);
  EXPECT_NE(rooms.Next().uiRoomId, 0u);
  EXPECT_EQ(admin({"match", "ann"}), 1);  // already seated

  EXPECT_EQ(admin({"kick", "ann"}), 0);
  EXPECT_EQ(admin({"kick", "ann"}), 1);  // gone
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(stat(socket.c_str(), &st), 0);  // the socket goes with the server
  EXPECT_EQ(admin({"status"}), 1);
}

// A second server started on the same store must not take the live one's admin socket; a
// socket left by a server that died is taken over.
TEST(Admin, ASecondServerOnTheSameStoreLeavesTheLiveOneItsSocket) {
  TempDir dir;
  std::string db = dir.Path("orbit.db");
  auto status = [&] { return RunServerCommand({"admin", "--db", db, "status"}); };
  {
    ServerProcess first(db);
    ASSERT_NE(first.gamePort, 0);
    ServerProcess second(db);
    EXPECT_EQ(second.gamePort, 0);
    EXPECT_EQ(second.Stop(), 1);
    EXPECT_EQ(status(), 0);  // the first still answers
  }
  // A stale socket file (no server behind it) does not stop the next start.
  {
    asio::io_context io;
    asio::local::stream_protocol::acceptor stale(io);
    stale.open();
    stale.bind(asio::local::stream_protocol::endpoint(server::AdminSocketPath(db)));
  }
  ServerProcess next(db);
  EXPECT_NE(next.gamePort, 0);
  EXPECT_EQ(status(), 0);
}

}  // namespace
}  // namespace orbit::testing
