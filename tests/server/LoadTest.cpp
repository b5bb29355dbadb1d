// orbit-load's runs against orbit-server in its own process, bounded in count: every request of
// the mix answered and nothing lost; and the purchase ledger under kill -9: every acknowledged
// purchase stored exactly once, the ledger and the balances agreeing, the store intact.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "LoadRun.hpp"
#include "ServerTestSupport.hpp"

namespace orbit::testing {
namespace {

// Rates and limits a load from one address never reaches.
const std::vector<std::string> kLoose = {
    "--logins-per-address",   "1000000", "--logins-per-account", "1000000",
    "--accounts-per-address", "1000000", "--max-per-address",    "10000"};

load::LoadOptions LoadOf(const ServerProcess& server, size_t clients, uint64_t requests,
                         const std::string& mix) {
  load::LoadOptions o;
  o.gamePort = server.gamePort;
  o.imPort = server.imPort;
  o.clients = clients;
  o.threads = 2;
  o.requests = requests;
  o.maxSeconds = 30;
  o.progress = false;
  std::string error;
  EXPECT_TRUE(load::ParseMix(mix, o.weights, error)) << error;
  return o;
}

// One SQL statement's rows, each row's columns joined by '|'.
std::vector<std::string> Query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int n, char** values, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

TEST(Load, EveryRequestOfTheMixIsAnsweredAndNoneLost) {
  TempDir dir;
  ServerProcess server(dir.Path("orbit.db"), kLoose, dir.Path("server.log"));
  ASSERT_NE(server.gamePort, 0);
  load::LoadResult r =
      load::RunLoad(LoadOf(server, 20, 4000,
                           "heartbeat=4,ranking=1,relation-page=1,seek=1,follow=1,purchase=1,"
                           "equip=1,strengthen=1"));
  EXPECT_EQ(r.loggedIn, 20u);
  EXPECT_EQ(r.Sent(), 4000u);
  EXPECT_EQ(r.Answered(), 4000u);
  EXPECT_EQ(r.Lost(), 0u);
  EXPECT_EQ(r.ErrorCount(), 0u) << load::Report(r);
  for (size_t k = 0; k < load::kKindCount; ++k) {
    const load::KindResult& kind = r.kinds[k];
    EXPECT_GT(kind.sent, 0u) << load::kKinds[k].name;
    EXPECT_EQ(kind.latencyNs.size(), kind.answered) << load::kKinds[k].name;
  }
  // Fresh players are below every goods' level: each purchase is a refusal, answered.
  EXPECT_EQ(r.kinds[static_cast<size_t>(load::Kind::Purchase)].refused,
            r.kinds[static_cast<size_t>(load::Kind::Purchase)].sent);
  EXPECT_EQ(r.kinds[static_cast<size_t>(load::Kind::Equip)].refused, 0u);  // the granted planet
  // The load's clients were served one at a time each, so the server is still there for more.
  load::LoadResult again = load::RunLoad(LoadOf(server, 5, 500, "heartbeat,ranking"));
  EXPECT_EQ(again.Answered(), 500u);
  EXPECT_EQ(again.loggedIn, 5u);
}

// A load of purchases, the server killed with SIGKILL while it runs, three times (the bench
// script does it ten times): afterwards every purchase the load saw acknowledged is stored once,
// no purchase is stored twice, each player's diamonds are its grant less its ledger's prices,
// and the store passes its integrity check.
TEST(Load, KilledUnderPurchasesNoAcknowledgedPurchaseIsLostOrDoubled) {
  constexpr int64_t kDiamonds = 100000;
  constexpr size_t kClients = 12;
  TempDir dir;
  std::string db = dir.Path("orbit.db");
  std::string acked = dir.Path("acked.txt");
  for (int round = 0; round < 3; ++round) {
    std::string prefix = "kill" + std::to_string(round) + "-";
    {
      // The round's players, then a level and diamonds for each (the server stopped).
      ServerProcess server(db, kLoose, dir.Path("server.log"));
      load::LoadOptions login = LoadOf(server, kClients, 0, "heartbeat");
      login.prefix = prefix;
      ASSERT_EQ(load::RunLoad(login).loggedIn, kClients);
      ASSERT_EQ(server.Stop(), 0);
    }
    Query(db, "UPDATE avatars SET level = 40, diamond = " + std::to_string(kDiamonds) +
                  " WHERE account_id IN (SELECT id FROM accounts WHERE name LIKE '" + prefix +
                  "%')");
    ServerProcess server(db, kLoose, dir.Path("server.log"));
    load::LoadOptions o =
        LoadOf(server, kClients, 1'000'000, "purchase=4,strengthen=1,equip=1,heartbeat=1");
    o.prefix = prefix;
    o.ledgerPath = acked;
    o.timeoutMs = 2000;
    std::atomic<bool> done{false};
    std::thread run([&] {
      load::RunLoad(o);
      done = true;
    });
    // Killed once some purchases of this round have been acknowledged.
    auto lines = [&] {
      std::ifstream in(acked);
      size_t n = 0;
      for (std::string l; std::getline(in, l);) n += l.empty() ? 0 : 1;
      return n;
    };
    size_t before = lines();
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (lines() < before + kClients && !done && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.Kill();
    run.join();
    EXPECT_GE(lines(), before + 1) << "round " << round;
  }

  EXPECT_EQ(Query(db, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  std::multiset<std::string> stored;
  for (const std::string& row : Query(db, "SELECT account_id, goods_id FROM purchases")) {
    stored.insert(row);
  }
  std::ifstream in(acked);
  size_t ackedCount = 0;
  for (std::string account, goods; in >> account >> goods; ++ackedCount) {
    EXPECT_EQ(stored.count(account + "|" + goods), 1u) << account << " " << goods;
  }
  EXPECT_GT(ackedCount, 0u);
  EXPECT_GE(stored.size(), ackedCount);  // a purchase committed as the server died is unseen
  for (const std::string& key : stored) EXPECT_EQ(stored.count(key), 1u) << key;
  // Each ledger row holds its item, and the diamonds are the grant less the ledger's prices.
  EXPECT_EQ(Query(db,
                  "SELECT COUNT(*) FROM purchases p WHERE NOT EXISTS (SELECT 1 FROM items i "
                  "WHERE i.account_id = p.account_id AND i.item_id = p.item_id)"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(
      Query(db, "SELECT COUNT(*) FROM avatars a WHERE a.level = 40 AND a.diamond <> " +
                    std::to_string(kDiamonds) +
                    " - (SELECT COALESCE(SUM(price), 0) FROM purchases p WHERE p.account_id = "
                    "a.account_id)"),
      std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace orbit::testing
