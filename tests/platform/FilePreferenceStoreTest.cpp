/*
 * Checks a key-value store that lives in one text file, with one entry per line and a tab between
 * key and value. The fixture gives a test its own path and a captured log; the tests compare what
 * the store answers, what a second store reads back from that path, the bytes on disk and the
 * lines logged. Competing writers and a user without read permission are played by forked
 * children, which report by exit status because expectations failing in a child would not reach
 * the parent's result.
 */
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "orbit/platform/services/Log.hpp"

namespace orbit {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
struct FilePreferenceStoreTest : ::testing::Test {
  void SetUp() override {
    // The process id keeps simultaneous runs apart, and the test name keeps the tests of one run
    // apart.
    dir = fs::temp_directory_path() /
          ("orbit-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // The parent directory is not created here, so the first SetString has to create it before it
    // can write.
    file = dir / "nested" / "preferences.txt";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string FileText() const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir, file;
  CapturedLog log;
};

TEST_F(FilePreferenceStoreTest, SurvivesARestartWithAwkwardKeysAndValues) {
  // The keys and values carry the characters the file format itself uses: tab, line break and
  // backslash. The empty value must come back as "" and not as nullopt, which stands for an absent
  // key.
  const std::pair<std::string, std::string> entries[] = {
      {"42_guide_0", ""},
      {"tab\tkey", "line\nbreak"},
      {"back\\slash", "\\n is not a newline"},
      {"cr", "a\rb"},
      {"名字", "值"},
  };
  {
    FilePreferenceStore store(file, log);
    for (const auto& [k, v] : entries) store.SetString(k, v);
    store.SetString("gone", "x");
    store.DeleteKey("gone");
  }
  FilePreferenceStore reopened(file, log);
  for (const auto& [k, v] : entries) EXPECT_EQ(reopened.GetString(k), v) << k;
  EXPECT_EQ(reopened.GetString("gone"), std::nullopt);
  EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilePreferenceStoreTest, DeleteAllPersists) {
  {
    FilePreferenceStore store(file, log);
    store.SetString("a", "1");
    store.DeleteAll();
  }
  EXPECT_EQ(FilePreferenceStore(file, log).GetString("a"), std::nullopt);
}

TEST_F(FilePreferenceStoreTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
  FilePreferenceStore store(file, log);
  store.SetString("a", "1");
  const std::string before = FileText();
  // A directory where the lock file goes makes the write fail, even for root.
  const fs::path lock = fs::path(file) += ".lock";
  // The first write left a lock file here, and a directory cannot be created over an existing
  // file.
  fs::remove(lock);
  fs::create_directory(lock);

  store.SetString("a", "2");

  EXPECT_EQ(store.GetString("a"), "2");
  EXPECT_EQ(FileText(), before);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("PreferenceStore: cannot write"), std::string::npos);
}

// Runs `body` in a child process and gives its exit status (the child's own checks).
template <class F>
int InChild(F body) {
  pid_t pid = ::fork();
  // _exit ends the child without returning into the test, where it would run the fixture's
  // TearDown and delete the directory under the parent.
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 100 marks a child that did not exit by itself, for example one ended by a signal; the bodies
  // return other numbers.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(FilePreferenceStoreTest, SeveralProcessesKeepEachOthersKeys) {
  // Four writers set 25 keys and delete one, so 96 entries must remain. A store that wrote out
  // just its own memory would drop keys the other processes had added since it was opened.
  constexpr int kWriters = 4;
  constexpr int kKeys = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    if (pid == 0) {
      CapturedLog childLog;
      FilePreferenceStore store(file, childLog);
      for (int k = 0; k < kKeys; ++k) {
        store.SetString("w" + std::to_string(w) + "_" + std::to_string(k), std::to_string(k));
      }
      store.DeleteKey("w" + std::to_string(w) + "_0");
      ::_exit(childLog.Lines().empty() ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  FilePreferenceStore reopened(file, log);
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(reopened.GetString("w" + std::to_string(w) + "_0"), std::nullopt);
    for (int k = 1; k < kKeys; ++k) {
      EXPECT_EQ(reopened.GetString("w" + std::to_string(w) + "_" + std::to_string(k)),
                std::to_string(k));
    }
  }
  // Only the file and its lock file remain: every temporary was renamed or removed.
  size_t files = 0;
  const fs::path lock = fs::path(file) += ".lock";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    ++files;
    EXPECT_TRUE(entry.path() == file || entry.path() == lock) << entry.path();
  }
  EXPECT_EQ(files, 2u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FilePreferenceStoreTest, AnUnreadableFileIsLoggedAndNeverOverwritten) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "keep\tme\n";
  fs::permissions(file, fs::perms::none);
  // A child that changes to another user may still create and rename files here, so an unchanged
  // text shows that the store itself declined to write.
  fs::permissions(file.parent_path(), fs::perms::all);
  int status = InChild([&] {
    // Root reads anything: the child gives up root to see what a user sees.
    if (::geteuid() == 0 && ::setuid(65534) != 0) return 10;
    CapturedLog childLog;
    FilePreferenceStore store(file, childLog);
    if (childLog.Lines().size() != 1 ||
        childLog.Lines()[0].find("PreferenceStore: cannot read") == std::string::npos) {
      return 11;
    }
    store.SetString("a", "1");
    if (store.GetString("a") != "1") return 12;  // kept in memory
    // The second line comes from SetString, which reads the file again before writing and gives up
    // when that fails.
    if (childLog.Lines().size() != 2 ||
        childLog.Lines()[1].find("PreferenceStore: cannot read") == std::string::npos) {
      return 13;
    }
    return 0;
  });
  EXPECT_EQ(status, 0);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileText(), "keep\tme\n");
}

TEST_F(FilePreferenceStoreTest, DamagedLinesAreSkippedAndTheOriginalKeptAside) {
  fs::create_directories(file.parent_path());
  // The second line has no tab to split key from value, and the third holds an escape, \q, that
  // the store does not accept. The good line before them must still load.
  std::ofstream(file, std::ios::binary) << "good\tvalue\nno tab here\nbad\\q\tx\n";
  FilePreferenceStore store(file, log);
  EXPECT_EQ(store.GetString("good"), "value");
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged"));
}

TEST(FilePreferenceStoreDirectory, FollowsTheDataDirectoryConvention) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/orbit"},
      {"relative", "/home/u", "/home/u/.local/share/orbit"},  // relative XDG paths are ignored
      {"", "/home/u", "/home/u/.local/share/orbit"},
      {nullptr, "/home/u", "/home/u/.local/share/orbit"},
      {nullptr, nullptr, "orbit-data"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilePreferenceStore::DataDirectory(c.xdg, c.home), fs::path(c.expected))
        << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace orbit
