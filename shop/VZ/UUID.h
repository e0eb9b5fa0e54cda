#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace VZ {

// Makes the device id: a version-1-style UUID text (8-4-4-4-12 upper-case hex digits) from the local
// clock, a clock sequence and a random node.
class UUID {
 public:
  struct tavo_uuid_t {
    uint32_t time_low = 0;
    uint16_t time_mid = 0;
    uint16_t time_hi_and_version = 0;
    uint8_t clock_seq_hi_and_reserved = 0;
    uint8_t clock_seq_low = 0;
    std::array<uint8_t, 6> node{};
  };

  static uint64_t g_nSeed;

  static std::string M_Create_UUID();
  // The same from given inputs: 100 ns ticks since 1970 (local clock), whole seconds, the node bytes.
  static std::string Make(uint64_t ticks1970, uint64_t seconds, const std::array<uint8_t, 6>& node);
};

}  // namespace VZ
