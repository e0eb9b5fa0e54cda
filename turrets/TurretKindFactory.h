#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "battle/board/TurretFactory.h"

// The factory the game hands to the battle: it makes a kind's template from its row of the kind
// table and its template section ("turrets" in "Prefab/Battle/Templates", read on first use).
class TurretKindFactory : public TurretFactory {
 public:
  // The one factory of the process.
  static TurretKindFactory& Instance();
  // Hands the kind table to the battle (start-up of the game, the simulator, tests and benches).
  static void InstallForBattles() { TurretFactory::Install(&Instance()); }

  int KindCount() const override;
  eng::GameObject* MakeTemplate(int id, eng::GameObject* holder) override;

  // The template section of a kind: "default" with the kind's own section laid over it.
  static nlohmann::json Section(const nlohmann::json& turretsData, const char* name);

 private:
  std::optional<nlohmann::json> data_;  // the "turrets" block
};
