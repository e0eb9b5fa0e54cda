// The device id's form, its fields from given inputs, and the share text.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "shop/VZ/SupportTools.h"
#include "shop/VZ/UUID.h"

namespace {

TEST(DeviceId, MadeIdsHaveTheVersionOneLayoutAndAnOddNode) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string id = VZ::UUID::M_Create_UUID();
    SCOPED_TRACE(id);
    ASSERT_EQ(id.size(), 36u);
    for (size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-');
    EXPECT_EQ(id[14], '1') << "version 1";
    EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << "the RFC 4122 variant";
    EXPECT_EQ(std::string("13579BDF").find(id[25]) != std::string::npos, true) << "the node's lowest bit is set";
    for (char c : id) EXPECT_TRUE(c == '-' || std::isdigit(c) || (c >= 'A' && c <= 'F'));
    seen.insert(id.substr(24));
  }
  // Up to four repeated nodes among the 50 ids are let through.
  EXPECT_GT(seen.size(), 45u) << "the nodes are random";
}

TEST(DeviceId, FieldsFollowTheClockAndTheSeed) {
  // 2026-01-01 00:00:00 in 100 ns ticks since 1970, and its seconds.
  const uint64_t seconds = 1767225600ULL;
  std::string id = VZ::UUID::Make(seconds * 10000000ULL, seconds, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
  // The time in the id is the given ticks plus a fixed offset, and its low 32 bits make the first
  // eight digits.
  const uint64_t t = seconds * 10000000ULL + 0x01B21DD213814000ULL;
  char expect[16];
  std::snprintf(expect, sizeof expect, "%08X", static_cast<unsigned>(t & 0xFFFFFFFF));
  EXPECT_EQ(id.substr(0, 8), expect);
  EXPECT_EQ(id.substr(24), "112030405060") << "low bit of the first node byte set";
  // One generator step from the seconds yields 15 bits, of which 14 are used. Six join 0x80 in the
  // first byte, keeping it within 80 to BF, and eight fill the second.
  unsigned c = static_cast<unsigned>(((seconds * 214013ULL + 2531011ULL) >> 16) & 0x7FFF);
  std::snprintf(expect, sizeof expect, "%02X%02X", 0x80 | ((c >> 8) & 0x3F), c & 0xFF);
  EXPECT_EQ(id.substr(19, 4), expect);
}

TEST(SupportToolsShare, SharesTheStorePageOfThePackage) {
  // pages() gives access to shared settings, so a copy is kept and put back at the end. The check
  // between is an EXPECT, which lets the restore run even when it fails.
  auto saved = VZ::SupportTools::pages();
  VZ::SupportTools::pages().storePage = "https://store.test/details?id={0}";
  EXPECT_EQ(VZ::SupportTools::ShareText("td.game"), "https://store.test/details?id=td.game");
  VZ::SupportTools::pages() = saved;
}

}  // namespace
