/*
 * Checks LocalData over an in-memory store: texts are set, read and deleted by key, and a missing
 * key reads as nullopt. The log lines name the operation but neither the key nor the value.
 */
#include "orbit/platform/headless/CapturedLog.hpp"
#include "orbit/platform/store/MemoryPreferenceStore.hpp"
#include "orbit/util/LocalData.hpp"

#include <gtest/gtest.h>

#include "orbit/platform/services/Log.hpp"
#include "orbit/platform/services/PreferenceStore.hpp"

namespace orbit {
namespace {

struct LocalDataTest : ::testing::Test {
  MemoryPreferenceStore store;
  CapturedLog log;
  LocalData data{store, log};
};

TEST_F(LocalDataTest, KeyNeverSetIsAbsentWithoutLog) {
  EXPECT_EQ(data.GetString("42_guide_0"), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalDataTest, SetThenGetLogsBothWithoutTheValue) {
  data.SetString("token", "s3cret");
  EXPECT_EQ(data.GetString("token"), "s3cret");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"LocalData SetString", "LocalData GetString"}));
}

TEST_F(LocalDataTest, EmptyValueIsAPresentMarker) {
  // An empty text is kept as a value, so a marker that was set can be told from a key that never
  // was.
  data.SetString("42_guide_0", "");
  EXPECT_EQ(data.GetString("42_guide_0"), "");
}

TEST_F(LocalDataTest, DeleteKeyAndDeleteAll) {
  data.SetString("a", "1");
  data.SetString("b", "2");
  data.DeleteKey("a");
  // Deleting an unknown key must leave the other entries alone.
  data.DeleteKey("never set");
  EXPECT_EQ(data.GetString("a"), std::nullopt);
  EXPECT_EQ(data.GetString("b"), "2");
  data.DeleteAll();
  EXPECT_EQ(data.GetString("b"), std::nullopt);
}

}  // namespace
}  // namespace orbit
