#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/store/FilePreferenceStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "orbit/platform/services/Log.hpp"

namespace orbit {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
struct FilePreferenceStoreTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("orbit-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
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
  // A directory where the temporary file goes makes the write fail, even for root.
  fs::create_directory(fs::path(file) += ".tmp");

  store.SetString("a", "2");

  EXPECT_EQ(store.GetString("a"), "2");
  EXPECT_EQ(FileText(), before);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("PreferenceStore: cannot write"), std::string::npos);
}

TEST_F(FilePreferenceStoreTest, DamagedLinesAreSkippedAndTheOriginalKeptAside) {
  fs::create_directories(file.parent_path());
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
