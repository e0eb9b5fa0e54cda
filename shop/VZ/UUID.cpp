#include "shop/VZ/UUID.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace VZ {

uint64_t UUID::g_nSeed = 0;

std::string UUID::Make(uint64_t ticks1970, uint64_t seconds, const std::array<uint8_t, 6>& node) {
  const uint64_t t = ticks1970 + 0x01B21DD213814000ULL;
  g_nSeed = seconds;
  g_nSeed = g_nSeed * 214013ULL + 2531011ULL;
  const unsigned c = static_cast<unsigned>((g_nSeed >> 16) & 0x7FFF);
  tavo_uuid_t u;
  u.time_low = static_cast<uint32_t>(t & 0xFFFFFFFFULL);
  u.time_mid = static_cast<uint16_t>((t >> 32) & 0xFFFF);
  u.time_hi_and_version = static_cast<uint16_t>((t >> 48) | 0x1000);
  u.clock_seq_hi_and_reserved = static_cast<uint8_t>(0x80 | ((c >> 8) & 0x3F));
  u.clock_seq_low = static_cast<uint8_t>(c & 0xFF);
  u.node = node;
  u.node[0] |= 0x01;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", u.time_low, u.time_mid,
                u.time_hi_and_version, u.clock_seq_hi_and_reserved, u.clock_seq_low, u.node[0], u.node[1], u.node[2],
                u.node[3], u.node[4], u.node[5]);
  return buf;
}

std::string UUID::M_Create_UUID() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&tt, &local);
  // The local-time clock: the wall clock shifted by the zone's offset.
  const int64_t offset = local.tm_gmtoff;
  const int64_t ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100 + offset * 10000000LL;
  const int64_t seconds = ticks / 10000000LL;
  // The short id is the reward server's only credential, so its node comes from the system's random
  // source rather than the game's shared, seedable one.
  std::random_device rd;
  std::array<uint8_t, 6> node{};
  for (size_t i = 0; i < node.size(); i += 2) {
    unsigned r = std::uniform_int_distribution<unsigned>(0, 65534)(rd);
    node[i] = static_cast<uint8_t>(r & 0xFF);
    node[i + 1] = static_cast<uint8_t>(r >> 8);
  }
  return Make(static_cast<uint64_t>(ticks), static_cast<uint64_t>(seconds), node);
}

}  // namespace VZ
