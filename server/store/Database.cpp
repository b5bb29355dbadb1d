/*
 * Wraps one SQLite connection: it opens the file, prepares and steps statements, and runs
 * transactions alone or in groups. A Transaction calls Begin when made, then either Commit or,
 * from its destructor, Rollback. With grouping on, these work on savepoints inside an outer
 * transaction that stays open until CommitGroup. Statements share a pattern: bind from left to
 * right, step, copy the columns out, then Reset before binding again.
 */
#include "server/store/Database.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

namespace orbit::server {

namespace {

[[noreturn]] void FileFailed(const std::string& what, const std::string& path) {
  throw StoreError("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// Makes each missing folder of `folder`, outermost first, 0700.
void MakeFolders(const std::filesystem::path& folder) {
  // For a relative "a/b" the recursion goes to "a" and then to "", where it stops; an absolute
  // path stops at the latest at "/".
  if (folder.empty() || std::filesystem::exists(folder)) return;
  MakeFolders(folder.parent_path());
  // EEXIST is accepted because another process may make the folder between the check and this
  // call.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    FileFailed("make the folder", folder.string());
  }
}

// The store file made or narrowed to 0600 before SQLite opens it: SQLite gives the -wal and
// -shm it makes the mode of the store file. Those left by an earlier run are narrowed too.
void MakePrivate(const std::string& path) {
  MakeFolders(std::filesystem::path(path).parent_path());
  // The mode given here applies only to a file this call creates, so an existing one still needs
  // the fchmod below. O_NOFOLLOW makes the open fail when the last part of the path is a symbolic
  // link.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) FileFailed("open", path);
  bool narrowed = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!narrowed) FileFailed("make private", path);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    if (::chmod(side.c_str(), 0600) != 0 && errno != ENOENT) FileFailed("make private", side);
  }
}

}  // namespace

std::vector<uint8_t> KeyFile(const std::string& path, size_t bytes,
                             const std::vector<uint8_t>& fresh, bool mayMake) {
  std::vector<uint8_t> key(bytes);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    ssize_t got = ::read(fd, key.data(), bytes);
    char extra = 0;
    // The extra read finds a file that is too long: with `bytes` 32, a file of 33 fills the key
    // and then yields one more byte instead of the end.
    bool whole = got == static_cast<ssize_t>(bytes) && ::read(fd, &extra, 1) == 0;
    bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!whole)
      throw StoreError("the key file " + path + " does not hold " + std::to_string(bytes) +
                       " bytes");
    if (!narrowed) FileFailed("make private", path);
    return key;
  }
  // Only a missing file may lead to a new key; with another error, such as a refused permission, a
  // key may well exist.
  if (errno != ENOENT) FileFailed("read", path);
  if (!mayMake) {
    throw StoreError("the key file " + path +
                     " is missing, and the store holds hashes made with it");
  }
  if (fresh.size() != bytes) throw StoreError("a new key of the wrong size for " + path);
  MakeFolders(std::filesystem::path(path).parent_path());
  // O_EXCL makes this fail if the file has appeared since the first open, so a key made meanwhile
  // by another process is not overwritten.
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) FileFailed("make", path);
  bool written =
      ::write(fd, fresh.data(), bytes) == static_cast<ssize_t>(bytes) && ::fsync(fd) == 0;
  ::close(fd);
  // A partly written file is removed, or the next start would find a key of the wrong size and
  // refuse it.
  if (!written) {
    ::unlink(path.c_str());
    FileFailed("write", path);
  }
  return fresh;
}

Database::Database(const std::string& path) : path_(path) {
  MakePrivate(path);
  // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the same
  // time.
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still gives a handle, which holds the message and must be closed; it
    // is null only when SQLite could not allocate one.
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 5 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // SQLite keeps this setting per connection and not in the file, so it has to be set at every
  // open.
  Exec("PRAGMA foreign_keys=ON");
  control_ = std::make_unique<Control>(*this);
}

// Prepared once because they run for every transaction. The savepoints share one name; SQLite
// resolves it to the most recent one.
struct Database::Control {
  explicit Control(Database& db)
      : begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK"),
        savepoint(db, "SAVEPOINT request"),
        release(db, "RELEASE request"),
        rollbackTo(db, "ROLLBACK TO request") {}
  Statement begin, commit, rollback, savepoint, release, rollbackTo;
};

struct Database::Checkpointer {
  explicit Checkpointer(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      throw StoreError("cannot open " + path + " for checkpoints: " + message);
    }
    sqlite3_busy_timeout(db, 1000);
    thread = std::thread([this] {
      std::unique_lock lock(mutex);
      while (!stop) {
        // An early wake-up does no harm: it only brings the next checkpoint forward.
        wake.wait_for(lock, std::chrono::milliseconds(200));
        if (stop) break;
        // The mutex is free during the checkpoint, so the destructor can set `stop` meanwhile; the
        // loop condition sees it once the lock is taken again.
        lock.unlock();
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
      }
    });
  }
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_one();
    // The thread uses `db`, so it must have ended before the connection is closed.
    thread.join();
    sqlite3_close_v2(db);
  }
  sqlite3* db = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
};

void Database::CheckpointInBackground() {
  if (checkpointer_) return;
  // Automatic checkpoints are a setting of the connection that commits, so they are turned off
  // here and not on the checkpointer's own.
  Exec("PRAGMA wal_autocheckpoint=0");
  checkpointer_ = std::make_unique<Checkpointer>(path_);
}

Database::~Database() {
  // The thread stops first, then the control statements are finalized, because a connection with
  // live statements is not really closed until they are gone.
  checkpointer_.reset();
  control_.reset();
  sqlite3_close_v2(db_);
}

void Database::GroupCommits(std::function<void()> opened) {
  groupOpened_ = std::move(opened);
  grouping_ = true;
}

void Database::Begin() {
  if (!grouping_) return control_->begin.Run();
  if (!groupOpen_) {
    control_->begin.Run();
    // Set only after BEGIN succeeded, so a failed one is tried again by the next transaction. The
    // callback runs before the savepoint, so rolling back this first transaction does not undo
    // what the callback wrote through this connection.
    groupOpen_ = true;
    if (groupOpened_) groupOpened_();
  }
  control_->savepoint.Run();
}

// In a group this only folds the savepoint into the outer transaction: the writes are not durable
// yet and are lost if CommitGroup fails.
void Database::Commit() {
  (grouping_ ? control_->release : control_->commit).Run();
}

void Database::Rollback() {
  if (!grouping_) return control_->rollback.Run();
  // ROLLBACK TO undoes the writes but leaves the savepoint in place; the RELEASE after it removes
  // it.
  control_->rollbackTo.Run();
  control_->release.Run();
}

void Database::CommitGroup() {
  if (!groupOpen_) return;
  // Cleared before the commit, so that after a failure the next Begin opens a new group.
  groupOpen_ = false;
  try {
    control_->commit.Run();
  } catch (const StoreError&) {
    // A failed COMMIT may or may not have ended the transaction; autocommit still off means it is
    // open. An error of the rollback is dropped so that the caller gets the commit's own error.
    if (!sqlite3_get_autocommit(db_)) {
      try {
        control_->rollback.Run();
      } catch (const StoreError&) {
      }
    }
    throw;
  }
}

void Database::Fail(std::string_view what) const {
  throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::Exec(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError(message);
  }
}

int64_t Database::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}
// Counts the rows of the latest INSERT, UPDATE or DELETE on the connection, so read it before
// another one runs.
int Database::Changes() const {
  return sqlite3_changes(db_);
}

int Database::UserVersion() {
  Statement s(*this, "PRAGMA user_version");
  s.Step();
  return static_cast<int>(s.Int(0));
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
    db.Fail("prepare");
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int64_t value) {
  if (sqlite3_bind_int64(stmt_, next_++, value) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

Statement& Statement::Bind(std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text need not outlive this call.
  if (sqlite3_bind_text(stmt_, next_++, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    db_.Fail("bind");
  }
  return *this;
}

Statement& Statement::BindNull() {
  if (sqlite3_bind_null(stmt_, next_++) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

Statement& Statement::Bind(std::span<const uint8_t> blob) {
  if (sqlite3_bind_blob(stmt_, next_++, blob.data(), static_cast<int>(blob.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    db_.Fail("bind");
  }
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The message is copied before Reset, which leaves the statement ready for reuse after the
  // failure.
  std::string message = sqlite3_errmsg(db_.Handle());
  Reset();
  throw StoreError("step: " + message);
}

void Statement::Run() {
  while (Step()) {
  }
  Reset();
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  // sqlite3_reset keeps the bound values; without clearing them, a parameter left unbound would
  // reuse the value of the previous run.
  sqlite3_clear_bindings(stmt_);
  next_ = 1;
}

// Columns count from 0, while parameters count from 1.
int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // The size is asked for after the text, since fetching the text may convert the value. Using it
  // keeps zero bytes inside the text; NULL reads as an empty string.
  return p != nullptr ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                      : std::string();
}

std::vector<uint8_t> Statement::Blob(int column) const {
  // SQLite returns a null pointer for an empty blob as well as for NULL; IsNull tells them apart.
  const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
  return p != nullptr ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(stmt_, column))
                      : std::vector<uint8_t>();
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db, void (*rolledBack)(void*, size_t), void* owner, size_t mark)
    : db_(db), rolledBack_(rolledBack), owner_(owner), mark_(mark) {
  // If this throws, the destructor does not run, so there is no rollback and no callback.
  db_.Begin();
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.Rollback();
    } catch (const StoreError&) {
      // Nothing to roll back (a failed COMMIT already ended it).
    }
    // Called even when the rollback threw, so the owner still drops what it noted.
    if (rolledBack_ != nullptr) rolledBack_(owner_, mark_);
  }
}

void Transaction::Commit() {
  db_.Commit();
  // Reached only when the commit succeeded; otherwise the destructor still rolls back.
  done_ = true;
}

}  // namespace orbit::server
