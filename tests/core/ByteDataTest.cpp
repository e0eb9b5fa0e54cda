/*
 * Checks the byte layout that ByteData writes and reads. A writer fills a fixed array from a start
 * position, and a reader built from the same bytes takes the values back in the same order, both
 * moving DataIndex along. Numbers are little-endian, texts carry a four-byte length and byte
 * arrays a two-byte one. A write or read that does not fit throws and leaves the position and the
 * data as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/ByteData.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteDataTest, IntAndTextLayout) {
  ByteData w(16, 0);
  w.InPutByte(1);
  w.InPutByte("ab");
  // Four bytes for the int, four for the text's length and two for "ab" make 10. Trimming cuts the
  // 16-byte array to that.
  EXPECT_EQ(w.DataIndex, 10);
  EXPECT_EQ(w.GetTrimByteData(), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0x61, 0x62}));
  ByteData r(w.data);
  EXPECT_EQ(r.Getint(), 1);
  EXPECT_EQ(r.Getstring(), "ab");
  EXPECT_EQ(r.DataIndex, 10);
}

// The second argument is where writing starts. The four bytes before it stay zero and are part of
// the trimmed result.
TEST(ByteDataTest, HeaderRoomBeforeTheFirstWrite) {
  ByteData w(8, 4);
  EXPECT_EQ(w.DataIndex, 4);
  w.InPutByte(static_cast<int16_t>(0x0102));
  EXPECT_EQ(w.GetTrimByteData(), (Bytes{0, 0, 0, 0, 0x02, 0x01}));
}

TEST(ByteDataTest, EveryTypeRoundTripsLittleEndian) {
  ByteData w(128, 0);
  w.InPutByte(true);
  w.InPutByte(static_cast<uint8_t>(0xAB));
  w.InPutByte(static_cast<int16_t>(-2));
  w.InPutByte(static_cast<uint16_t>(65535));
  w.InPutByte(std::numeric_limits<int32_t>::min());
  w.InPutByte(static_cast<uint32_t>(0xDEADBEEF));
  w.InPutByte(-1.25f);
  w.InPutByte(static_cast<int64_t>(-5000000000LL));
  w.InPutByte(3.5);
  w.InPutByte(eng::Vector3{1, -2, 0.5f});
  w.InPutByte(std::string("\xed\x95\x9c\xea\xb8\x80"));
  w.InPutByte(Bytes{9, 8, 7});
  // The last two terms differ in their prefix: the text takes 4 + 6 bytes, the array 2 + 3.
  EXPECT_EQ(w.DataIndex, 1 + 1 + 2 + 2 + 4 + 4 + 4 + 8 + 8 + 12 + (4 + 6) + (2 + 3));
  // Spot checks of the byte order.
  EXPECT_EQ(w.data[2], 0xFE);
  EXPECT_EQ(w.data[3], 0xFF);
  // The uint32 starts at offset 10, after 1 + 1 + 2 + 2 + 4 bytes, so its lowest byte EF comes
  // first and DE ends up at 13.
  EXPECT_EQ(w.data[10], 0xEF);
  EXPECT_EQ(w.data[13], 0xDE);

  ByteData r(w.data);
  EXPECT_TRUE(r.Getbool());
  EXPECT_EQ(r.Getbyte(), 0xAB);
  EXPECT_EQ(r.Getshort(), -2);
  EXPECT_EQ(r.Getushort(), 65535);
  EXPECT_EQ(r.Getint(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.Getuint(), 0xDEADBEEFu);
  EXPECT_EQ(r.Getfloat(), -1.25f);
  EXPECT_EQ(r.Getlong(), -5000000000LL);
  EXPECT_EQ(r.Getdouble(), 3.5);
  eng::Vector3 v = r.GetVector3();
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, -2);
  EXPECT_EQ(v.z, 0.5f);
  EXPECT_EQ(r.Getstring(), "\xed\x95\x9c\xea\xb8\x80");
  ByteData inner = r.GetByteArray();
  EXPECT_EQ(inner.data, (Bytes{9, 8, 7}));
  // The inner array comes back as its own reader, starting at 0.
  EXPECT_EQ(inner.DataIndex, 0);
  EXPECT_EQ(r.DataIndex, w.DataIndex);
}

TEST(ByteDataTest, StaticTwinsAndWholeArrayHelpers) {
  Bytes a(16, 0);
  int pos = 0;
  ByteData::InPutByte(a, pos, static_cast<uint16_t>(7));
  // The static forms move the caller's pos, and spans are written without a length. With the 2
  // below, just the first two bytes go in, so pos ends at 2 + 3 + 2 = 7.
  ByteData::InPutByte(a, pos, std::span<const uint8_t>(Bytes{1, 2, 3}));
  ByteData::InPutByte(a, pos, std::span<const uint8_t>(Bytes{4, 5, 6}), 2);
  EXPECT_EQ(pos, 7);
  EXPECT_EQ(Bytes(a.begin(), a.begin() + 7), (Bytes{7, 0, 1, 2, 3, 4, 5}));
  int rp = 0;
  uint16_t u = 0;
  ByteData::OutPutVariable(a, rp, u);
  EXPECT_EQ(u, 7);
  std::string s;
  // No length was stored, so the reader has to pass the 3 itself.
  ByteData::OutPutVariable(a, rp, 3, s);
  EXPECT_EQ(s, std::string("\x01\x02\x03"));

  EXPECT_EQ(ByteData::ArrayCopy(Bytes{1, 2, 3, 4}, 2), (Bytes{1, 2}));
  EXPECT_EQ(ByteData::ArrayCopyLenthAdd(Bytes{1, 2, 3, 4}, 3), (Bytes{3, 0, 0, 0, 1, 2, 3}));
  EXPECT_EQ(ByteData::NullData, (std::array<uint8_t, 4>{0, 0, 0, 0}));

  ByteData buf(4, 0);
  Bytes into(8);
  buf.InPutByte(Bytes{5, 6});
  buf.DataIndex = 0;
  // Returns the number of bytes copied and fills the target from its start.
  EXPECT_EQ(buf.GetBytes(into), 2);
  EXPECT_EQ(into[1], 6);
}

TEST(ByteDataTest, NothingWritesOrReadsPastTheEnd) {
  // With four of the six bytes used, two are left. The int64 needs 8, the text 4 + 3 and the array
  // 2 + 3, so all three are refused, and the int16 then fits exactly.
  ByteData w(6, 0);
  w.InPutByte(1);
  EXPECT_THROW(w.InPutByte(static_cast<int64_t>(1)), std::out_of_range);
  EXPECT_THROW(w.InPutByte("abc"), std::out_of_range) << "length and text must both fit";
  EXPECT_THROW(w.InPutByte(Bytes{1, 2, 3}), std::out_of_range);
  EXPECT_EQ(w.DataIndex, 4);
  EXPECT_EQ(w.data, (Bytes{1, 0, 0, 0, 0, 0})) << "a failed write leaves the array as it was";
  w.InPutByte(static_cast<int16_t>(2));
  EXPECT_THROW(w.InPutByte(false), std::out_of_range);

  // Lengths read from the bytes are outside input: a huge or negative one is refused.
  for (Bytes bad : {Bytes{0xff, 0xff, 0xff, 0x7f, 'a'}, Bytes{0xff, 0xff, 0xff, 0xff, 'a'}, Bytes{2, 0}}) {
    ByteData r(bad);
    EXPECT_THROW(r.Getstring(), std::out_of_range);
    EXPECT_EQ(r.DataIndex, 0);
  }
  // The length says 5 but two bytes follow.
  ByteData shortBytes(Bytes{5, 0, 1, 2});
  EXPECT_THROW(shortBytes.GetBytes(), std::out_of_range);
  EXPECT_EQ(shortBytes.DataIndex, 0);
  ByteData empty(Bytes{});
  EXPECT_THROW(empty.Getbyte(), std::out_of_range);
  EXPECT_THROW(ByteData::ArrayCopy(Bytes{1}, 2), std::out_of_range);
  EXPECT_THROW(ByteData(-1, 0), std::invalid_argument);
}

}  // namespace
