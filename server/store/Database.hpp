#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orbit::server {

// A failure of the store: the request that met it is answered as failed and its transaction
// rolled back.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database;

// A prepared statement, made once and reused: values are bound, never written into SQL text.
class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binding starts again from the first parameter after every Reset (done by each run).
  Statement& Bind(int64_t value);
  Statement& Bind(std::string_view text);
  Statement& Bind(std::span<const uint8_t> blob);
  Statement& BindNull();

  // Steps once: true while a row is there. Run() steps to the end and resets.
  bool Step();
  void Run();
  void Reset();

  int64_t Int(int column) const;
  std::string Text(int column) const;
  std::vector<uint8_t> Blob(int column) const;
  bool IsNull(int column) const;

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
  int next_ = 1;
};

// One SQLite file in WAL mode, private to the user: the file and its -wal and -shm are 0600
// (an existing file is narrowed on open), and each folder on its path that does not exist is
// made 0700 (folders that exist keep their modes).
//
// One SQLite file in WAL mode with synchronous=NORMAL (every committed transaction survives a
// crash of the process), a busy time-out instead of retry loops, foreign keys on. The schema
// carries its version in PRAGMA user_version and is migrated step by step on open.
class Database {
 public:
  explicit Database(const std::string& path);  // throws StoreError
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);  // fixed SQL only (pragmas, schema)

  // Group commit. Once set, the transactions are savepoints inside one write transaction that
  // the first of them opens (BEGIN IMMEDIATE, then `opened` is called) and CommitGroup commits:
  // the writes of one turn of the server's loop are one commit. A transaction rolled back rolls
  // back its own savepoint only.
  void GroupCommits(std::function<void()> opened);
  bool GroupOpen() const { return groupOpen_; }
  // Commits the open group (nothing when none is open); throws StoreError when the commit fails,
  // the group then rolled back.
  void CommitGroup();

  // Checkpoints on a thread of their own (its own connection to the file, a passive checkpoint
  // every 200 ms), none in a commit: the committing thread only appends to the WAL.
  void CheckpointInBackground();

  int64_t LastInsertId() const;
  int Changes() const;
  int UserVersion();
  sqlite3* Handle() { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  friend class Transaction;
  void Begin();
  void Commit();
  void Rollback();

  sqlite3* db_ = nullptr;
  struct Control;  // the prepared BEGIN, COMMIT, ROLLBACK and savepoint statements
  std::unique_ptr<Control> control_;
  struct Checkpointer;
  std::unique_ptr<Checkpointer> checkpointer_;
  std::string path_;
  std::function<void()> groupOpened_;
  bool grouping_ = false;
  bool groupOpen_ = false;
};

// A key in a file of its own (`bytes` raw bytes, 0600): read, or made with `fresh` when the file
// is missing and `mayMake`. Throws StoreError when it cannot be read or written, has another
// size, or is missing when it may not be made.
std::vector<uint8_t> KeyFile(const std::string& path, size_t bytes,
                             const std::vector<uint8_t>& fresh, bool mayMake);

// BEGIN IMMEDIATE .. COMMIT (in a group, a savepoint of the group's transaction); rolls back
// when left without Commit (an exception, a refusal), then calls `rolledBack(owner, mark)` when
// given (the store forgets what it noted since `mark`).
class Transaction {
 public:
  explicit Transaction(Database& db, void (*rolledBack)(void*, size_t) = nullptr,
                       void* owner = nullptr, size_t mark = 0);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  void (*rolledBack_)(void*, size_t);
  void* owner_;
  size_t mark_;
  bool done_ = false;
};

}  // namespace orbit::server
