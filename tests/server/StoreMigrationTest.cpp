// A store made before the hash kinds and the name keys: migrated on open, its guests still log
// in, its names that collide by case keep working, and no new name can take their key.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>

#include "EmbeddedServer.hpp"
#include "StoreVersion2.hpp"
#include "StoreVersion3.hpp"
#include "orbit/common/ResultEnums.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

using namespace orbit::common;

// Writes an earlier store from its dump as SQLite makes a file by default (0644 here).
void WriteEarlierStore(const std::string& path, const char* dump = kStoreVersion2) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, dump, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  ::chmod(path.c_str(), 0644);
}

unsigned Mode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

uint16_t SetName(RawClient& c, const std::string& name) {
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_SET_NAME, C2LRequestSetName{.szUserName = name});
  return c.Expect<L2CAckSetNameResult>(MsgEnum::LOGIN_ACK_CLIENT_SET_NAME_RESULT)->uiResult;
}

class StoreMigration : public ::testing::Test {
 protected:
  void SetUp() override {
    s.server.reset();
    WriteEarlierStore(s.dir.Path("orbit.db"));
    s.Start();
  }
  EmbeddedServer s;
};

TEST_F(StoreMigration, TheEarlierStoresGuestsLogInAsTheirOwnAccounts) {
  for (const EarlierAccount& a : kEarlierAccounts) {
    RawClient c(s.game());
    EXPECT_EQ(GuestEnter(c, a.name, a.secret), static_cast<uint64_t>(a.id)) << a.name;
  }
  // A wrong secret is still refused, and a name that differs only in case is the account
  // holding its key (the older one), not a new account.
  RawClient c(s.game());
  c.Send(MsgEnum::CLIENT_REQUEST_LOGIN_GUEST_LOGIN,
         C2LGuestLogin{.szName = "guest-short", .szPassword = "steady passworD", .uiServerId = 1});
  EXPECT_EQ(c.Expect<L2CGuestLoginResult>(MsgEnum::LOGIN_ACK_CLIENT_GUEST_LOGIN_RESULT)->uiResult,
            LoginResult_WrongPassword);
  RawClient upper(s.game());
  EXPECT_EQ(GuestEnter(upper, "ALICE", kEarlierAccounts[2].secret), 3u);

  // Each logged in once: those whose secret is as long as a host's (32 bytes and up) are
  // guests, rehashed with the guest key; the shorter stay Argon2id, and log in again so.
  std::vector<server::HashKind> kinds;
  s.server->Run([&](server::Store& store) {
    for (const EarlierAccount& a : kEarlierAccounts)
      kinds.push_back(store.FindAccount(a.name)->hashKind);
  });
  using server::HashKind;
  EXPECT_EQ(kinds, (std::vector<HashKind>{HashKind::GuestKey, HashKind::Argon2idEarlier,
                                          HashKind::GuestKey, HashKind::GuestKey,
                                          HashKind::Argon2idEarlier}));
  for (const EarlierAccount& a : kEarlierAccounts) {
    RawClient again(s.game());
    EXPECT_EQ(GuestEnter(again, a.name, a.secret), static_cast<uint64_t>(a.id)) << a.name;
  }
}

TEST_F(StoreMigration, NamesThatCollideKeepWorkingAndNoNewNameTakesTheirKey) {
  RawClient nova(s.game()), other(s.game());
  ASSERT_EQ(GuestEnter(nova, kEarlierAccounts[1].name, kEarlierAccounts[1].secret), 2u);
  ASSERT_EQ(GuestEnter(other, kEarlierAccounts[4].name, kEarlierAccounts[4].secret), 5u);
  EXPECT_EQ(SetName(other, "NOVA"), SetNameResult_Taken);
  EXPECT_EQ(SetName(other, "nova"), SetNameResult_Taken);
  EXPECT_EQ(SetName(nova, "nova"), SetNameResult_Success);  // its own name, set again
  nova.Send(MsgEnum::CLIENT_REQUEST_LOGIN_HANDLE_HEAD, C2LReqeustHandleHead{.uiHeadID = 0});
  EXPECT_EQ(nova.Expect<L2CAckHeadResult>(MsgEnum::LOGIN_ACK_CLIENT_HEAD_RESULT)->uiResult,
            HeadResult_Success);  // the player without a key is saved as before

  s.server.reset();
  server::Store store(s.dir.Path("orbit.db"));
  ASSERT_TRUE(store.FindAccount("alice"));
  EXPECT_EQ(store.FindAccount("alice")->id, 4);
  EXPECT_EQ(store.FindAccount("Alice")->id, 3);
  EXPECT_EQ(store.FindAccount("aLiCe")->id, 3);
  EXPECT_EQ(store.FindAccount("carol")->hashKind, server::HashKind::Argon2idEarlier);
  EXPECT_THROW(store.CreateAccount("ALICE", "-", server::HashKind::Argon2id, 0),
               server::StoreError);
  EXPECT_EQ(store.LoadAvatar(1)->playerName, "Nova");
  EXPECT_EQ(store.LoadAvatar(2)->playerName, "nova");
}

TEST_F(StoreMigration, TheStoreFileAndItsSideFilesBecomePrivate) {
  std::string path = s.dir.Path("orbit.db");
  RawClient c(s.game());
  ASSERT_NE(GuestEnter(c, kEarlierAccounts[0].name, kEarlierAccounts[0].secret), 0u);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(Mode(path + suffix), 0600u) << suffix;
  }
}

// A store of schema version 3, as that server left it with its guest key.
class Version3Store : public ::testing::Test {
 protected:
  void SetUp() override {
    s.server.reset();
    std::string path = s.dir.Path("orbit.db");
    WriteEarlierStore(path, kStoreVersion3);
    uint8_t key[32];
    ASSERT_EQ(sodium_hex2bin(key, sizeof key, kVersion3GuestKey, 64, nullptr, nullptr, nullptr), 0);
    std::ofstream(server::Store::GuestKeyPath(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(key), sizeof key);
    ::chmod(server::Store::GuestKeyPath(path).c_str(), 0600);
    s.Start();
  }
  EmbeddedServer s;
};

TEST_F(Version3Store, ItsGuestsLogInAndGetTheGrantedGoodsAndTheNewColumns) {
  constexpr int64_t kGranted = 30010110;  // goods 10110, lock type 0
  for (const Version3Account& a : kVersion3Accounts) {
    RawClient c(s.game());
    EXPECT_EQ(GuestEnter(c, a.name, a.secret), static_cast<uint64_t>(a.id)) << a.name;
  }
  s.server.reset();
  server::Store store(s.dir.Path("orbit.db"));
  EXPECT_EQ(store.db().UserVersion(), server::Store::kSchemaVersion);
  for (const Version3Account& a : kVersion3Accounts) {
    auto items = store.LoadItems(a.id);
    EXPECT_EQ(std::count_if(items.begin(), items.end(),
                            [&](const server::ItemRecord& r) { return r.itemId == kGranted; }),
              1)
        << a.name;
    EXPECT_EQ(store.LoadAvatar(a.id)->expDayId, 0) << a.name;  // no day's experience yet
    EXPECT_TRUE(store.PurchasesOf(a.id).empty()) << a.name;
  }
  // What the earlier server stored is read as it was.
  auto vega = store.LoadAvatar(1);
  EXPECT_EQ(vega->playerName, "Vega");
  EXPECT_EQ(vega->level, 3);
  EXPECT_EQ(vega->diamond, 300);
  EXPECT_EQ(store.LoadAvatar(2)->cups, 120);
  EXPECT_TRUE(store.PlayerNameTaken("VEGA", 2));
}

}  // namespace
}  // namespace orbit::testing
