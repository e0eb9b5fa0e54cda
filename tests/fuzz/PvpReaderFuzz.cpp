// Feeds the readers of the PvP opponent's texts: the first byte picks the reader (game message,
// match data, rejoin snapshot with its restore onto two sides), the rest is the text.
// Build with clang and -DTD_FUZZ=ON (so the readers report coverage), then run:
//   build/fuzz/pvp_reader_fuzz -max_len=4096 -rss_limit_mb=512
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/board/Player.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/GameManager.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "turrets/TurretKindFactory.h"

namespace {

class FuzzHost : public BattleHost {
 public:
  int GameMode() const override { return BattleMode::Pvp; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override { return turrets.Get(index, holder, prefabs); }
  TurretPrefabs turrets;
  BattlePrefabs prefabs;
  eng::GameObject* holder = nullptr;
};

FuzzHost* host = nullptr;
GameManager* gm = nullptr;
BattlePrefabs::Side mine, enemy;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::EngineConfig cfg;
  cfg.logToFile = false;
  eng::Engine::Get().Init(cfg);
  TurretKindFactory::InstallForBattles();
  eng::Log::SetStderr(false);
  QK::XML::ReaderXmlJson::Instance();
  gm = GameManager::Instance();
  if (!gm) gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
  if (gm->PvpMaps[0].empty()) gm->PvpMaps = {"1", "2", "3", "4", "5", "6", "7"};
  host = new FuzzHost();
  BattleHost::SetCurrent(host);
  auto* root = eng::GameObject::Create("Fuzz");
  host->holder = eng::GameObject::Create("Templates", root);
  host->prefabs.Build(host->holder);
  mine = host->prefabs.BuildSide(root, "Mine");
  enemy = host->prefabs.BuildSide(root, "Enemy");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      if (auto m = PvpMessage::Parse(text)) {
        // What is taken writes back to a text that is taken again.
        if (!PvpMessage::Parse(m->Write())) __builtin_trap();
      }
      break;
    case 1:
      gm->ReadPvpData(text);
      break;
    default:
      if (auto s = PvpSnapshot::Parse(text, gm->PvpMaps)) s->Restore(*mine.player, *enemy.player);
      eng::World::Get().ProcessDestroys();
      break;
  }
  return 0;
}
