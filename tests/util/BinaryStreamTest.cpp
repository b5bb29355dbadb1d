/*
 * Checks that BinaryWriter and BinaryReader agree on one little-endian layout, in which a text is
 * a 16-bit byte count followed by its bytes. Both report trouble through Failed, which the caller
 * tests after the calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TestRuntime.hpp"
#include "orbit/util/BinaryReader.hpp"
#include "orbit/util/BinaryWriter.hpp"

namespace orbit {
namespace {

using testing::Hex;
using testing::ToHex;

TEST(BinaryStream, WidthsSignednessAndByteOrder) {
  BinaryWriter w;
  w.WriteByte(0xAB);
  w.WriteShort(-2);
  w.WriteUshort(0x1234);
  w.WriteInt(-3);
  w.WriteUint(0x01020304);
  w.WriteUlong(std::numeric_limits<uint64_t>::max());
  w.WriteFloat(1.5f);
  w.WriteString("星a");
  // From the left, -2 is fe ff, 0x1234 is 34 12 and 1.5f is 00 00 c0 3f. The text's count is 4,
  // not 2, because 星 takes three UTF-8 bytes.
  EXPECT_EQ(ToHex(w.Bytes()),
            "ab fe ff 34 12 fd ff ff ff 04 03 02 01 ff ff ff ff ff ff ff ff 00 00 c0 3f "
            "04 00 e6 98 9f 61");

  BinaryReader r(w.Bytes());
  EXPECT_EQ(r.ReadByte(), 0xAB);
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadUInt16(), 0x1234);
  EXPECT_EQ(r.ReadInt32(), -3);
  EXPECT_EQ(r.ReadUInt32(), 0x01020304u);
  EXPECT_EQ(r.ReadUInt64(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(r.ReadSingle(), 1.5f);
  EXPECT_EQ(r.ReadString(), "星a");
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(BinaryStream, ReadingPastTheEndFailsWithoutInventingData) {
  std::vector<uint8_t> body = Hex("01 02 03");
  BinaryReader r(body);
  EXPECT_EQ(r.ReadUInt16(), 0x0201);
  EXPECT_EQ(r.ReadUInt32(), 0u);  // only one byte left
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(r.ReadByte(), 0u);  // stays failed: the 03 is not handed out afterwards
  EXPECT_EQ(r.ReadString(), "");
}

TEST(BinaryStream, ATextLongerThanItsBytesFails) {
  std::vector<uint8_t> body = Hex("05 00 61 62");
  // The count says 5 but only 61 62 follow; the partial text is not returned.
  BinaryReader r(body);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_TRUE(r.Failed());
}

TEST(BinaryStream, TooLongTextOrListFailsTheWriter) {
  BinaryWriter w;
  // 65535 is the largest count that 16 bits hold, so one byte more fails the writer until Clear
  // resets it.
  w.WriteString(std::string(65535, 'x'));
  EXPECT_FALSE(w.Failed());
  w.WriteString(std::string(65536, 'x'));
  EXPECT_TRUE(w.Failed());
  w.Clear();
  EXPECT_FALSE(w.Failed());
  w.WriteCount(65536);
  EXPECT_TRUE(w.Failed());
}

}  // namespace
}  // namespace orbit
