// Writes the seed inputs of the PvP reader fuzz target with the game's own writers, and checks
// that each one is taken back by its reader (exit 1 names the first that is not):
//   pvp_fuzz_seeds OUT_DIR
// The seeds kept in tests/fuzz/corpus/pvp_reader were written by it; the first byte of each file
// picks the reader as the fuzz target does ('0' game message, '1' match data, '2' snapshot).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/board/Player.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "engine/object/World.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/PvpFuzzSides.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMap = "1";
constexpr const char* kTable = "1-1";

// Both sides on the first map with the starting deck, the own side with `summons` turrets, both
// played for `steps` fixed steps so that monsters walk the path.
std::string Snapshot(PvpFuzzSides& s, int summons, int steps) {
  auto map = eng::Resources::LoadText(std::string("PvpMap/") + kMap);
  auto table = eng::Resources::LoadText(std::string("PvpTable/") + kTable);
  if (!map || !table) return "";
  const DeckArray deck{0, 1, 2, 3, 4}, levels{1, 1, 1, 1, 1};
  for (Player* p : {s.mine.player, s.enemy.player}) {
    if (!p->SetGameBoard(*map, *table, deck, levels, levels)) return "";
    p->set_isPlaying(true);
  }
  for (int i = 0; i < summons; ++i) s.mine.player->OnCreateRandomTurret(true, true);
  for (int i = 0; i < summons / 2; ++i) s.enemy.player->OnCreateRandomTurret(true, true);
  for (int i = 0; i < steps; ++i) {
    s.mine.player->UpdateGameBoard(1.0f / 60);
    s.enemy.player->UpdateGameBoard(1.0f / 60);
  }
  PvpSnapshot::StopContinueGame(*s.mine.player, *s.enemy.player);
  return PvpSnapshot::Write(kMap, kTable, *s.enemy.player, *s.mine.player);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pvp_fuzz_seeds OUT_DIR\n");
    return 2;
  }
  PvpFuzzSides& s = PvpFuzzSides::Get();
  using M = PvpMessage;
  const std::vector<std::pair<std::string, std::string>> messages = {
      {"turret-create", M::TurretCreate()},
      {"turret-merge", M::TurretMerge(1, 2, 3, 4, 2)},
      {"sp-level-up", M::SpLevelUp(2)},
      {"worm-death", M::WormDeath(17, 30)},
      {"worm-attack", M::WormAttack(17, 1)},
      {"emoticon", M::Emoticon(3)},
      {"give-up", M::GiveUp()},
      {"question-boss", M::QuestionBoss(123.25f)},
      {"question-fail", M::QuestionFail()},
      {"answer-boss", M::AnswerBoss(88.5f)},
      {"answer-fail", M::AnswerFail(90.0f)},
      {"ice-state", M::IceState(5, 1.5f, 3.0f, 30.0f, true)},
      {"move-mob", M::MoveMob(9, 12, 0.375f, 3500)},
      {"move-stop-mob", M::MoveStopMob(9, true)},
      {"rejoin-complete", M::RejoinComplete()},
      {"game-ready", M::GameReady(4521.75f)},
  };
  std::vector<std::pair<std::string, std::string>> seeds;
  for (auto& [name, text] : messages) {
    if (!M::Parse(text)) {
      std::fprintf(stderr, "pvp_fuzz_seeds: the message reader refuses %s: %s\n", name.c_str(), text.c_str());
      return 1;
    }
    seeds.emplace_back("message-" + name, "0" + text);
  }
  for (auto& [name, text] :
       {std::pair<std::string, std::string>{"mine", s.gm->PvpMyData()}, {"ai", s.gm->PvpAiData()}}) {
    if (!s.gm->ReadPvpData(text)) {
      std::fprintf(stderr, "pvp_fuzz_seeds: the match data reader refuses %s: %s\n", name.c_str(), text.c_str());
      return 1;
    }
    seeds.emplace_back("match-" + name, "1" + text);
  }
  for (auto [name, summons, steps] : {std::tuple<const char*, int, int>{"start", 0, 0}, {"playing", 8, 900}}) {
    std::string text = Snapshot(s, summons, steps);
    auto snap = PvpSnapshot::Parse(text, s.gm->PvpMaps);
    if (text.empty() || !snap || !snap->Restore(*s.mine.player, *s.enemy.player)) {
      std::fprintf(stderr, "pvp_fuzz_seeds: the snapshot reader refuses %s: %s\n", name, text.c_str());
      return 1;
    }
    eng::World::Get().ProcessDestroys();
    seeds.emplace_back(std::string("snapshot-") + name, "2" + text);
  }

  fs::path dir = argv[1];
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (auto& [name, text] : seeds) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    if (!(out << text)) {
      std::fprintf(stderr, "pvp_fuzz_seeds: cannot write %s\n", (dir / name).c_str());
      return 1;
    }
  }
  std::printf("pvp_fuzz_seeds: %zu seeds in %s\n", seeds.size(), dir.c_str());
  return 0;
}
