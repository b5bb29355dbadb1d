/*
 * Checks that a record or a writer used before behaves like a new one. Row and Page build rank
 * lists of varying size, which are encoded and then decoded into one record, or written by one
 * writer, and compared with the fresh result. A record made only for these tests mixes the field
 * shapes and is also decoded from every shortened body. The last test sets the limit of 65535 for
 * texts and arrays and shows that a writer works again after a failure.
 */
#include <gtest/gtest.h>

#include "TestRuntime.hpp"
#include "orbit/protocol/LoginMessages.hpp"
#include "orbit/protocol/RelationMessages.hpp"

namespace orbit {

// Every shape the reader treats apart: arrays of scalars, of texts and of fixed-size records,
// a nested fixed-size record, and fixed fields after an array and after a text.
struct CodecShapesForTest {
  uint8_t first = 0;
  std::vector<uint64_t> ids;
  std::vector<std::string> names;
  stPosition at;
  std::vector<stItemInfo> items;
  uint16_t afterArray = 0;
  std::string text;
  uint32_t afterText = 0;
};
// Names all eight fields in the order they are declared. A field added to the struct for a new
// shape has to be added here as well.
ORBIT_FIELDS(CodecShapesForTest, first, ids, names, at, items, afterArray, text, afterText)

namespace {

using testing::EncodeToBytes;
using testing::ToHex;

// Derives the id and parameter from the rank, so rows of different rank differ in several fields
// and leftovers show up. Rank 2, for example, gives player id 1002 and parameter 100.
stRankAvatarInfo Row(std::string name, uint16_t rank) {
  stRankAvatarInfo row;
  row.uiPlayerId = 1000 + rank;
  row.szName = std::move(name);
  row.uiParam = 50u * rank;
  row.uiRank = rank;
  return row;
}

L2CAckRankListResult Page(std::vector<stRankAvatarInfo> rows) {
  L2CAckRankListResult page;
  page.uiRankType = 1;
  page.uiSelfRank = 9;
  page.sRankList = std::move(rows);
  return page;
}

// A record read again keeps its buffers; nothing of the earlier message may survive in it.
TEST(CodecReuse, ARecordReadAgainHoldsOnlyTheNewMessage) {
  const std::string longName = "星辰指挥官-0123456789";  // beyond the in-place capacity
  // The row counts run 3, 1, 2, 0, 3, so the list shrinks, grows, empties and fills again.
  const std::vector<L2CAckRankListResult> sequence = {
      Page({Row(longName, 1), Row("abcdefgh", 2), Row("x", 3)}),
      Page({Row("ab", 1)}),                             // fewer rows, shorter texts
      Page({Row("", 1), Row(longName + longName, 2)}),  // more rows, longer texts
      Page({}),
      Page({Row("abcdefghijklmnop", 1), Row("abcd", 2), Row("abcdefg", 3)}),
  };
  // Declared outside the loop on purpose: a record made anew for each message would have nothing
  // to leave behind.
  L2CAckRankListResult reused;
  for (size_t i = 0; i < sequence.size(); ++i) {
    std::vector<uint8_t> body = EncodeToBytes(sequence[i]);
    ASSERT_TRUE(Decode(body, reused)) << "message " << i;
    EXPECT_EQ(reused, sequence[i]) << "message " << i;
  }
}

TEST(CodecReuse, EveryShapeRoundTripsAndEveryCutOfItFails) {
  // The values include the edges of each shape: the largest 64-bit number, an empty text, one with
  // multi-byte characters and one of 17 letters.
  CodecShapesForTest shapes{.first = 7,
                            .ids = {1, 0xFFFFFFFFFFFFFFFF},
                            .names = {"", "银河", "abcdefghijklmnopq"},
                            .at = {1, 2, 3},
                            .items = {{30001, 2, 1000, 5}, {30002, 1, 5, 0}},
                            .afterArray = 0xBEEF,
                            .text = "tail",
                            .afterText = 0xA1B2C3D4};
  std::vector<uint8_t> body = EncodeToBytes(shapes);
  CodecShapesForTest back;
  ASSERT_TRUE(Decode(body, back));
  EXPECT_EQ(back, shapes);
  // The full length is left out because it is the one that decodes. The record ends in a fixed
  // field, so even the longest cut lacks a byte that is needed.
  for (size_t cut = 0; cut < body.size(); ++cut) {
    CodecShapesForTest partial;
    EXPECT_FALSE(Decode(std::span(body).first(cut), partial)) << "cut at " << cut;
  }
}

TEST(CodecReuse, AGrowingWriterKeepsWhatItHoldsAndEncodesLikeAFreshOne) {
  BinaryWriter reused;
  // The writer first holds little, must grow, is then reused for far less, and must grow again.
  for (size_t rows : {1u, 40u, 3u, 400u}) {
    std::vector<stRankAvatarInfo> list;
    // Name lengths cycle from 0 to 19, so rows take different numbers of bytes and growth falls at
    // varied points within a row.
    for (size_t i = 0; i < rows; ++i) list.push_back(Row(std::string(i % 20, 'n'), 1));
    L2CAckRankListResult page = Page(list);
    reused.Clear();
    reused.WriteUint(0xA1B2C3D4);  // bytes already written must survive the buffer's growth
    Encode(reused, page);
    // The marker 0xA1B2C3D4 is written with its lowest byte first.
    std::vector<uint8_t> expected = {0xD4, 0xC3, 0xB2, 0xA1};
    std::vector<uint8_t> body = EncodeToBytes(page);
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(ToHex(reused.Bytes()), ToHex(expected)) << rows << " rows";
  }
}

TEST(CodecReuse, ATextOrArrayBeyond65535FailsTheWriterWhichStaysUsable) {
  // One character more than a 16-bit length can hold. The two arrays below sit on either side of
  // the same limit.
  L2CAckRankListResult longText = Page({Row(std::string(65536, 'a'), 1)});
  L2CAckRankListResult longArray = Page(std::vector<stRankAvatarInfo>(65536));
  L2CAckRankListResult largestArray = Page(std::vector<stRankAvatarInfo>(65535));
  BinaryWriter w;
  // Loops over pointers to avoid copying these large pages.
  for (const L2CAckRankListResult* page : {&longText, &longArray}) {
    // Clear must also reset the failure. Otherwise the second page would seem to fail whatever it
    // held, and the largest valid array below would be refused.
    w.Clear();
    Encode(w, *page);
    EXPECT_TRUE(w.Failed());
  }
  w.Clear();
  Encode(w, largestArray);
  EXPECT_FALSE(w.Failed());
  L2CAckRankListResult back;
  // A successful encode is not enough at the limit, so the array is read back to show that its
  // count survives.
  ASSERT_TRUE(Decode(w.Bytes(), back));
  EXPECT_EQ(back.sRankList.size(), 65535u);
}

}  // namespace
}  // namespace orbit
