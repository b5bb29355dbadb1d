// The store's file: its schema version, WAL mode, and refusing a file newer than the server.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ServerTestSupport.hpp"
#include "server/admin/ServerCommandLine.hpp"
#include "server/store/Store.hpp"

namespace orbit::testing {
namespace {

std::string Pragma(const std::string& path, const char* pragma) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, pragma, -1, &s, nullptr);
  std::string value;
  if (sqlite3_step(s) == SQLITE_ROW)
    value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  // The text belongs to the statement, so it is copied into value before this. Finalizing must
  // come before closing, since SQLite refuses to close a connection that still has a statement.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

TEST(Store, SchemaVersionAndSecretSurviveReopening) {
  TempDir dir;
  std::string path = dir.Path("orbit.db");
  {
    server::Store store(path);
    // The first call finds no secret and keeps the sevens offered. After reopening, nines are
    // offered and the sevens must still come back.
    EXPECT_EQ(store.SecretOrCreate(32, std::vector<uint8_t>(32, 7)), std::vector<uint8_t>(32, 7));
    int64_t id = store.CreateAccount("name", "hash", server::HashKind::Argon2id, 0);
    EXPECT_THROW(store.CreateAccount("name", "other", server::HashKind::Argon2id, 0),
                 server::StoreError);  // unique
    EXPECT_THROW(store.CreateAccount("NAME", "other", server::HashKind::Argon2id, 0),
                 server::StoreError);  // unique by its key
    server::AvatarRecord a;
    a.accountId = id;
    store.InsertAvatar(a);
    store.SaveItem(id, {30010010, 1, 1, 0});
    // The item differs from the one saved above, so only the shared grid 1 can make this fail.
    EXPECT_THROW(store.SaveItem(id, {30010020, 1, 1, 0}), server::StoreError);  // grid taken
  }
  // WAL mode and user_version are kept in the database file, so a fresh connection can read them
  // after the store has closed.
  EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Pragma(path, "PRAGMA user_version"), std::to_string(server::Store::kSchemaVersion));
  server::Store again(path);
  EXPECT_EQ(again.SecretOrCreate(32, std::vector<uint8_t>(32, 9)), std::vector<uint8_t>(32, 7));
  ASSERT_TRUE(again.FindAccount("name"));
  EXPECT_EQ(again.LoadItems(again.FindAccount("name")->id).size(), 1u);
  EXPECT_EQ(Pragma(path, "PRAGMA integrity_check"), "ok");
}

// Group commit: the transactions of a group are savepoints of one transaction, invisible to
// another connection until the group commits; one rolled back takes only its own writes (and
// its ranking changes) with it.
TEST(Store, AGroupCommitsItsTransactionsAtOnceAndARolledBackOneAlone) {
  TempDir dir;
  std::string path = dir.Path("orbit.db");
  server::Store store(path);
  int opened = 0;
  // The callback runs when a group opens, not for each transaction: opened is 1 after the first
  // two transactions and 2 after the third.
  store.db().GroupCommits([&] { ++opened; });
  auto count = [&] { return Pragma(path, "SELECT COUNT(*) FROM accounts"); };
  {
    server::Transaction tx = store.Begin();
    store.CreateAccount("kept", "-", server::HashKind::GuestKey, 0);
    server::AvatarRecord a;
    // The test counts on the first account of an empty store getting id 1, and checks the ranking
    // change for that id below.
    a.accountId = 1;
    store.InsertAvatar(a);
    tx.Commit();
  }
  {
    server::Transaction tx = store.Begin();
    store.CreateAccount("dropped", "-", server::HashKind::GuestKey, 0);
    server::AvatarRecord a;
    a.accountId = 2;
    store.InsertAvatar(a);
  }                      // rolled back
  EXPECT_EQ(opened, 1);  // one group for both
  EXPECT_TRUE(store.db().GroupOpen());
  EXPECT_EQ(count(), "0");  // nothing committed yet
  // Ranking changes are held back until their group commits, so taking them now yields none, even
  // for the transaction already committed inside the group.
  std::vector<server::RankChange> changes;
  store.TakeRankChanges(changes);
  EXPECT_TRUE(changes.empty());
  store.db().CommitGroup();
  EXPECT_FALSE(store.db().GroupOpen());
  EXPECT_EQ(count(), "1");
  EXPECT_TRUE(store.FindAccount("kept"));
  EXPECT_FALSE(store.FindAccount("dropped"));
  // The same call after the commit gives one change, for account 1; the avatar of the rolled back
  // transaction left none.
  store.TakeRankChanges(changes);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].record.accountId, 1);
  store.db().CommitGroup();  // none open: nothing
  {
    server::Transaction tx = store.Begin();  // the next group
    store.CreateAccount("later", "-", server::HashKind::GuestKey, 0);
    tx.Commit();
  }
  EXPECT_EQ(opened, 2);
  store.db().CommitGroup();
  EXPECT_EQ(count(), "2");
}

// The permission bits alone, without the file type. A file that cannot be examined gives 0, so a
// missing one fails a check for 0600.
unsigned Mode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(Store, TheFilesArePrivateAndOnlyTheFoldersItMakesAreNarrowed) {
  TempDir dir;
  std::string named = dir.Path("named");
  ASSERT_EQ(::mkdir(named.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(named.c_str(), 0755), 0);  // whatever the umask
  std::string path = named + "/made/deeper/orbit.db";
  {
    server::Store store(path);
    store.CreateAccount("writer", "-", server::HashKind::Argon2id, 0);  // the -wal gets written
    // Checked while the store is open, because SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(Mode(path + suffix), 0600u) << suffix;
  }
  // The folder that was there before keeps its 0755; the two levels the store had to make below it
  // are 0700.
  EXPECT_EQ(Mode(named), 0755u);
  EXPECT_EQ(Mode(named + "/made"), 0700u);
  EXPECT_EQ(Mode(named + "/made/deeper"), 0700u);

  // A store left readable by others (an earlier server made it 0644) is narrowed on open.
  for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0644);
  server::Store again(path);
  EXPECT_EQ(Mode(path), 0600u);
  // Mode gives 0 if there is no -shm file, so this asks only that none is left at 0644.
  EXPECT_NE(Mode(path + "-shm"), 0644u);
}

TEST(Store, TheGuestKeyIsAPrivateFileBesideTheStoreAndNeverRemadeUnderItsHashes) {
  TempDir dir;
  std::string path = dir.Path("orbit.db");
  std::string keyPath = server::Store::GuestKeyPath(path);
  server::Store store(path);
  // Two different candidates, so that the returned bytes tell whether a key was read from the file
  // or newly made.
  std::vector<uint8_t> first(32, 1), second(32, 2);
  EXPECT_EQ(store.GuestKeyOrCreate(32, first), first);
  EXPECT_EQ(Mode(keyPath), 0600u);
  EXPECT_EQ(store.GuestKeyOrCreate(32, second), first);  // read back, not made again
  ::chmod(keyPath.c_str(), 0644);
  EXPECT_EQ(store.GuestKeyOrCreate(32, second), first);
  EXPECT_EQ(Mode(keyPath), 0600u);  // narrowed

  // Missing while no hash needs it: made anew. Missing under guests' hashes: refused.
  std::filesystem::remove(keyPath);
  EXPECT_EQ(store.GuestKeyOrCreate(32, second), second);
  // An account of kind GuestKey is what turns a missing key file from a reason to make one into an
  // error: its hash could not be checked with another key.
  store.CreateAccount("guest", std::string(64, 'a'), server::HashKind::GuestKey, 0);
  std::filesystem::remove(keyPath);
  EXPECT_THROW(store.GuestKeyOrCreate(32, first), server::StoreError);
  // The refused call must leave no file behind, or the next call would read it as the key and the
  // guests' hashes would no longer match.
  EXPECT_FALSE(std::filesystem::exists(keyPath));
  // A key file of another size is refused, not used.
  std::ofstream(keyPath) << "short";
  EXPECT_THROW(store.GuestKeyOrCreate(32, first), server::StoreError);
}

TEST(Store, AFileOfANewerSchemaIsRefused) {
  TempDir dir;
  std::string path = dir.Path("orbit.db");
  { server::Store store(path); }
  // The store was made and closed just before, so its version number is the only thing wrong with
  // the file.
  Pragma(path, "PRAGMA user_version = 99");
  EXPECT_THROW(server::Store store(path), server::StoreError);
  // The program must fail on the same file too; any exit status but 0 will do.
  EXPECT_NE(RunServerCommand({"--listen", "127.0.0.1:0,0", "--db", path}), 0);
}

TEST(ServerCommandLine, OptionsAndTheirErrors) {
  std::string error;
  auto line = server::ParseServerCommandLine(
      {"--listen", "0.0.0.0:7001,7002", "--db", "/x.db", "--idle-timeout", "5"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->options.host, "0.0.0.0");
  EXPECT_EQ(line->options.gamePort, 7001);
  EXPECT_EQ(line->options.imPort, 7002);
  EXPECT_EQ(line->options.dbPath, "/x.db");
  EXPECT_EQ(line->options.game.idleTimeout, std::chrono::seconds(5));
  auto grant = server::ParseServerCommandLine({"--grant", "g", "level=3", "diamonds+=1"}, error);
  // The two forms differ: "level=3" sets a value, while "diamonds+=1" gives an amount to add.
  ASSERT_TRUE(grant) << error;
  EXPECT_EQ(*grant->grantAccount, "g");
  EXPECT_EQ(grant->grant.level, 3);
  EXPECT_EQ(grant->grant.addDiamond, 1);
  EXPECT_FALSE(server::ParseServerCommandLine({"--grant", "g", "diamonds=-1"}, error));
  EXPECT_NE(error.find("the value is a whole number"), std::string::npos) << error;

  // Each row pairs arguments with a part of the message they must produce. The port 70000 is
  // refused because ports end at 65535, and ":1,2" because its host is empty.
  struct Bad {
    std::vector<std::string> args;
    const char* error;
  } bad[] = {
      {{"--listen", "127.0.0.1:7001"}, "--listen wants HOST:GAMEPORT,IMPORT"},
      {{"--listen", "127.0.0.1:70000,1"}, "--listen wants"},
      {{"--listen", ":1,2"}, "--listen wants"},
      {{"--db"}, "--db needs a value"},
      {{"--idle-timeout", "soon"}, "--idle-timeout wants whole seconds"},
      {{"--grant", "g", "speed=3"}, "'speed=3' is not a change"},
      {{"--grant", "g", "level=x"}, "the value is a whole number"},
      {{"--verbose"}, "unknown option --verbose"},
  };
  for (const Bad& b : bad) {
    // Cleared for each row, so that the message of the row before cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(server::ParseServerCommandLine(b.args, error)) << b.error;
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
  // These two run the real program and check its exit status: 2 for a command line it cannot
  // parse, 0 for help.
  EXPECT_EQ(RunServerCommand({"--verbose"}), 2);
  EXPECT_EQ(RunServerCommand({"--help"}), 0);
}

}  // namespace
}  // namespace orbit::testing
