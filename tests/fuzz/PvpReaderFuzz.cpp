// Feeds the readers of the PvP opponent's texts: the first byte picks the reader (game message,
// match data, rejoin snapshot with its restore onto two sides), the rest is the text. The seed
// inputs in corpus/pvp_reader start with '0', '1' or '2' for the three readers.
// Build with clang and -DTD_FUZZ=ON (so the readers report coverage), then run:
//   build/fuzz/pvp_reader_fuzz -max_len=4096 -rss_limit_mb=2048 NEW_DIR tests/fuzz/corpus/pvp_reader
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "engine/object/World.h"
#include "tests/fuzz/PvpFuzzSides.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PvpFuzzSides::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  PvpFuzzSides& s = PvpFuzzSides::Get();
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      if (auto m = PvpMessage::Parse(text)) {
        // What is taken writes back to a text that is taken again.
        if (!PvpMessage::Parse(m->Write())) __builtin_trap();
      }
      break;
    case 1:
      s.gm->ReadPvpData(text);
      break;
    default:
      if (auto snap = PvpSnapshot::Parse(text, s.gm->PvpMaps)) snap->Restore(*s.mine.player, *s.enemy.player);
      eng::World::Get().ProcessDestroys();
      break;
  }
  return 0;
}
