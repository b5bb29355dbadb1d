// orbit-sqlite-loop: the store's own purchase, one to a transaction, in a bare loop on one
// thread: the figure committed purchases through the server are set beside. A fresh store (the
// server's schema and pragmas: WAL, synchronous NORMAL) gets players; then for the time given
// each purchase is BEGIN IMMEDIATE, the player's avatar and items read, the item, the avatar and
// the ledger row written, COMMIT.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/store/Store.hpp"

int main(int argc, char** argv) {
  using namespace orbit::server;
  if (argc < 2) {
    std::fprintf(stderr, "usage: orbit-sqlite-loop STORE-PATH [SECONDS]\n");
    return 2;
  }
  std::string path = argv[1];
  double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  Store store(path);
  constexpr int64_t kPlayers = 1000;
  {
    Transaction tx = store.Begin();
    for (int64_t i = 0; i < kPlayers; ++i) {
      int64_t id = store.CreateAccount("loop-" + std::to_string(i), "-", HashKind::GuestKey, 0);
      AvatarRecord a;
      a.accountId = id;
      a.diamond = 1'000'000'000;
      store.InsertAvatar(a);
    }
    tx.Commit();
  }
  auto start = std::chrono::steady_clock::now();
  auto end = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
  int64_t n = 0;
  while (std::chrono::steady_clock::now() < end) {
    int64_t account = 1 + n % kPlayers;
    Transaction tx = store.Begin();
    auto avatar = store.LoadAvatar(account);
    auto items = store.LoadItems(account);
    avatar->diamond -= 1;
    int64_t item = 40'000'000 + n / kPlayers;
    store.SaveItem(account, ItemRecord{item, 1, 1000 + static_cast<int64_t>(items.size()), 0});
    store.SaveAvatar(*avatar);
    store.RecordPurchase({.accountId = account, .goodsId = 1, .itemId = item, .price = 1});
    tx.Commit();
    ++n;
  }
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sqlite-loop purchases %lld seconds %.2f rate %.0f\n", static_cast<long long>(n),
              took, static_cast<double>(n) / took);
  return 0;
}
