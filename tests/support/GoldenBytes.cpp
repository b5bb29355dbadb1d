/*
 * Checks hand-computed message bodies in both directions and names the golden in each failure, so
 * one bad body does not hide the next.
 */
#include "GoldenBytes.hpp"

#include <gtest/gtest.h>

namespace orbit::testing {

void ExpectGoldens(std::span<const Golden> goldens) {
  for (const Golden& g : goldens) {
    EXPECT_EQ(ToHex(g.encoded), ToHex(g.bytes)) << g.name << " encodes to other bytes";
    EXPECT_TRUE(g.decodesBack(g.bytes)) << g.name << " does not decode back";
    // Cuts run from 0 to size - 1 bytes, so the whole body is left out.
    for (size_t cut = 0; cut < g.bytes.size(); ++cut) {
      EXPECT_FALSE(g.decodesBack(std::span(g.bytes).first(cut))) << g.name << " cut at " << cut;
    }
  }
}

}  // namespace orbit::testing
