#include <gtest/gtest.h>

#include <cstring>

#include "TestRuntime.hpp"
#include "orbit/protocol/Codec.hpp"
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

// Records whose last text has only fixed fields behind it: the reader steps over the text and
// those fields at once and reads the fields back from the record's end. Fewer than 16 bytes
// behind the text, fixed fields split by padding into two runs, a nested fixed record behind a
// second text, and a text with nothing behind it.
struct TextThenShortTailForTest {
  uint64_t id = 0;
  std::string name;
  uint8_t a = 0;
  uint32_t b = 0;  // padding before it: a run of its own with c
  uint16_t c = 0;
};
ORBIT_FIELDS(TextThenShortTailForTest, id, name, a, b, c)

struct TwoTextsThenFixedForTest {
  std::string first;
  uint16_t between = 0;
  std::string second;
  stPosition at;
  uint64_t last = 0;
};
ORBIT_FIELDS(TwoTextsThenFixedForTest, first, between, second, at, last)

struct TextLastForTest {
  uint32_t x = 0;
  std::string name;
};
ORBIT_FIELDS(TextLastForTest, x, name)

namespace {

using testing::EncodeToBytes;
using testing::ToHex;

stRankAvatarInfo Row(std::string name, uint16_t rank) {
  stRankAvatarInfo row;
  row.uiPlayerId = 1000 + rank;
  row.szName = std::move(name);
  // No zero byte right behind the text on the wire: a text whose terminator is missing shows.
  row.uiLevel = static_cast<uint16_t>(0x2A00 + rank);
  row.uiSex = 1;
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
  const std::vector<L2CAckRankListResult> sequence = {
      Page({Row(longName, 1), Row("abcdefgh", 2), Row("x", 3)}),
      Page({Row("ab", 1)}),                             // fewer rows, shorter texts
      Page({Row("", 1), Row(longName + longName, 2)}),  // more rows, longer texts
      Page({}),
      Page({Row("abcdefghijklmnop", 1), Row("abcd", 2), Row("abcdefg", 3),
            Row("abcdefghijklmnopq", 4)}),
      // The same lengths again with other bytes: texts overwritten in place, a 16-byte one
      // (the longest moved whole) and one just beyond it among them.
      Page({Row("ponmlkjihgfedcba", 1), Row("dcba", 2), Row("gfedcba", 3),
            Row("qponmlkjihgfedcba", 4)}),
  };
  L2CAckRankListResult reused;
  for (size_t i = 0; i < sequence.size(); ++i) {
    std::vector<uint8_t> body = EncodeToBytes(sequence[i]);
    ASSERT_TRUE(Decode(body, reused)) << "message " << i;
    EXPECT_EQ(reused, sequence[i]) << "message " << i;
    for (const stRankAvatarInfo& row : reused.sRankList) {
      EXPECT_EQ(std::strlen(row.szName.c_str()), row.szName.size())
          << "message " << i << ": the text ends where its terminator is";
    }
  }
}

TEST(CodecReuse, EveryShapeRoundTripsAndEveryCutOfItFails) {
  CodecShapesForTest shapes{.first = 7,
                            .ids = {1, 0xFFFFFFFFFFFFFFFF},
                            .names = {"", "银河", "abcdefghijklmnopq"},
                            .at = {1, 2, 3},
                            .items = {{30001, 2, 1000, 5}, {30002, 1, 5, 0}},
                            .afterArray = 0xBEEF,
                            .text = "tail",
                            .afterText = 0xA1B2C3D4};
  // A record of this test only has no codec entry for EncodeToBytes: the codec writes it.
  BinaryWriter w;
  Encode(w, shapes);
  std::vector<uint8_t> body(w.Bytes().begin(), w.Bytes().end());
  CodecShapesForTest back;
  ASSERT_TRUE(Decode(body, back));
  EXPECT_EQ(back, shapes);
  for (size_t cut = 0; cut < body.size(); ++cut) {
    CodecShapesForTest partial;
    EXPECT_FALSE(Decode(std::span(body).first(cut), partial)) << "cut at " << cut;
  }
}

template <Record T>
std::vector<uint8_t> CodecBytes(const T& record) {
  BinaryWriter w;
  Encode(w, record);
  return {w.Bytes().begin(), w.Bytes().end()};
}

// Decodes each message of a sequence into one reused record: it must equal the message, its
// reader must stop exactly at the message's end (bytes behind it stay unread), and every cut
// of the message must fail.
template <Record T>
void CheckReusedSequence(const char* label, const std::vector<T>& sequence) {
  T reused;
  for (size_t i = 0; i < sequence.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << label << " message " << i);
    std::vector<uint8_t> body = CodecBytes(sequence[i]);
    const std::vector<uint8_t> trailing = {0xEE, 0xEE, 0xEE};
    std::vector<uint8_t> padded = body;
    padded.insert(padded.end(), trailing.begin(), trailing.end());
    BinaryReader reader(padded);
    ASSERT_TRUE(Decode(reader, reused));
    EXPECT_EQ(reused, sequence[i]);
    EXPECT_EQ(reader.Remaining(), trailing.size());
    for (size_t cut = 0; cut < body.size(); ++cut) {
      T partial;
      EXPECT_FALSE(Decode(std::span(body).first(cut), partial)) << "cut at " << cut;
    }
  }
}

TEST(CodecReuse, ATextWithFixedFieldsBehindItReadsThemFromTheRecordsEnd) {
  // Texts of the same length again with other bytes (overwritten in place), then other lengths.
  const std::vector<TextThenShortTailForTest> shortTail = {
      {0x0102030405060708, "abcdefgh", 0x11, 0x22232425, 0x2627},
      {0x1112131415161718, "hgfedcba", 0x31, 0x32333435, 0x3637},
      {1, "", 2, 3, 4},
      {5, "abcdefghijklmnopq", 6, 7, 8},
      {9, std::string(40, 'x'), 10, 11, 12},
  };
  const std::vector<TwoTextsThenFixedForTest> twoTexts = {
      {"银河", 0xA1A2, "abcdefghijklmnop", {0xB1, 0xB2, 0xB3}, 0xC1C2C3C4C5C6C7C8},
      {"河银", 0xD1D2, "ponmlkjihgfedcba", {0xE1, 0xE2, 0xE3}, 0xF1F2F3F4F5F6F7F8},
      {"", 1, "a", {2, 3, 4}, 5},
      {std::string(20, 'y'), 6, std::string(17, 'z'), {7, 8, 9}, 10},
  };
  const std::vector<TextLastForTest> textLast = {
      {0x01020304, "abc"}, {0x05060708, "cba"}, {9, ""}, {10, std::string(30, 'w')}};
  const std::vector<stRankAvatarInfo> rows = {
      Row("abcdefghijklmnop", 1), Row("ponmlkjihgfedcba", 2), Row("星辰", 3), Row("", 4)};
  CheckReusedSequence("fewer than 16 bytes behind", shortTail);
  CheckReusedSequence("two texts", twoTexts);
  CheckReusedSequence("text last", textLast);
  CheckReusedSequence("rank row", rows);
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

// A short text followed by enough fixed fields is written as one 16-byte move that runs past
// its end; the fields behind it must overwrite every byte of that, so no byte of the text's
// buffer beyond its length (stale characters of a string that shrank, the terminator) reaches
// the body. The expected bytes are put field by field through the writer's own calls.
TEST(CodecReuse, AShortTextLeavesNothingOfItsBufferInTheBody) {
  struct Name {
    std::string text;
    std::string cutFrom = {};  // a longer text the string held before it was cut to `text`
  };
  const std::vector<Name> names = {{""},
                                   {"a"},
                                   {"abcdefg"},
                                   {"abcdefgh"},
                                   {"银河战舰"},
                                   {"abcdefghijklmno"},
                                   {"abcdefghijklmnop"},
                                   {"abcdefghijklmnopq"},
                                   {std::string(40, 'n')},
                                   {"ZZ", std::string(15, 'Z')},     // in the string's own buffer
                                   {"ZZZZZ", std::string(24, 'Z')},  // in an allocated one
                                   {"", std::string(16, 'Z')}};
  L2CAckRankListResult page;
  page.uiRankType = 2;
  page.uiSelfRank = 9;
  page.sRankList.resize(names.size());
  BinaryWriter expected;
  expected.WriteUint(page.uiRankType);
  expected.WriteUint(page.uiSelfRank);
  expected.WriteCount(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    auto n = static_cast<uint32_t>(i);
    stRankAvatarInfo& row = page.sRankList[i];
    row = {.uiPlayerId = 0x0102030405060708ull + n,
           .szName = {},
           .uiLevel = static_cast<uint16_t>(0x1110 + n),
           .uiSex = 1,
           .uiVIPLevel = 0x12,
           .uiWeaponId = 0x13131313u + n,
           .uiClothesId = 0x14141414u,
           .uiHeadId = 0x15151515u,
           .uiParam = 0x16161616u,
           .nTowerWeekNum = -1 - static_cast<int32_t>(n),
           .uiRank = static_cast<uint16_t>(0x1700 + n)};
    row.szName = names[i].cutFrom.empty() ? names[i].text : names[i].cutFrom;
    row.szName.resize(names[i].text.size());  // keeps the buffer and what lies beyond the cut
    ASSERT_EQ(row.szName, names[i].text);
    expected.WriteUlong(row.uiPlayerId);
    expected.WriteString(row.szName);
    expected.WriteUshort(row.uiLevel);
    expected.WriteByte(row.uiSex);
    expected.WriteByte(row.uiVIPLevel);
    expected.WriteUint(row.uiWeaponId);
    expected.WriteUint(row.uiClothesId);
    expected.WriteUint(row.uiHeadId);
    expected.WriteUint(row.uiParam);
    expected.WriteInt(row.nTowerWeekNum);
    expected.WriteUshort(row.uiRank);
  }
  for (size_t reserved : {0u, 8192u}) {  // the body at the very end of the writer's room, or not
    BinaryWriter w;
    w.Reserve(reserved);
    Encode(w, page);
    ASSERT_FALSE(w.Failed());
    EXPECT_EQ(ToHex(w.Bytes()), ToHex(expected.Bytes())) << "room reserved " << reserved;
  }
  L2CAckRankListResult back;
  ASSERT_TRUE(Decode(EncodeToBytes(page), back));
  EXPECT_EQ(back, page);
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
