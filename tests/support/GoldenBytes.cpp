/*
 * Checks samples in memory first and then against a shared text file. ExpectGoldens compares both
 * byte forms as hex, decodes the full body and every shorter one, and passes the whole set on.
 * ExpectInGoldenFile then reads the file once and looks for each sample's exact line.
 */
#include "GoldenBytes.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace orbit::testing {

namespace {

std::string GoldenFilePath() {
  const char* source = std::getenv("ORBIT_SOURCE_DIR");
  return source == nullptr ? std::string()
                           : std::string(source) + "/tests/protocol/golden-samples.tsv";
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void ExpectInGoldenFile(std::span<const Golden> goldens) {
  std::string path = GoldenFilePath();
  // A failed ASSERT returns from this function, so nothing is read or written without a path.
  ASSERT_FALSE(path.empty()) << "ORBIT_SOURCE_DIR is not set: the golden data file is not found";
  std::vector<std::string> lines = ReadLines(path);
  // Only presence counts: an empty value or 0 turns updating on too.
  bool update = std::getenv("ORBIT_UPDATE_GOLDENS") != nullptr;
  bool changed = false;
  for (const Golden& g : goldens) {
    std::string wanted = GoldenFileLine(g);
    bool found = false;
    for (const std::string& line : lines) found |= line == wanted;
    if (!found && update) {
      // Later samples are compared with this line as well, so a repeated sample is added once.
      lines.push_back(wanted);
      changed = true;
    } else {
      EXPECT_TRUE(found) << g.name << " (" << g.definition << ") is not in " << path << " as \""
                         << wanted << "\": run with ORBIT_UPDATE_GOLDENS=1";
    }
  }
  if (changed) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  }
}

}  // namespace

std::string GoldenFileLine(const Golden& golden) {
  return golden.definition + "\t" + golden.name + "\t" + ToHex(golden.bytes);
}

void ExpectGoldens(std::span<const Golden> goldens) {
  for (const Golden& g : goldens) {
    EXPECT_EQ(ToHex(g.encoded), ToHex(g.bytes)) << g.name << " encodes to other bytes";
    EXPECT_TRUE(g.decodesBack(g.bytes)) << g.name << " does not decode back";
    // Cuts run from 0 to one byte short of the whole; an empty body has none.
    for (size_t cut = 0; cut < g.bytes.size(); ++cut) {
      EXPECT_FALSE(g.decodesBack(std::span(g.bytes).first(cut))) << g.name << " cut at " << cut;
    }
  }
  ExpectInGoldenFile(goldens);
}

}  // namespace orbit::testing
