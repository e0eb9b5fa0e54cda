/*
 * Builds one headless battle setup on the first call and returns that same object afterwards. The
 * engine starts before any game object is created, and the templates are built before the two
 * sides made from them.
 */
#include "tests/fuzz/PvpFuzzSides.h"

#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "turrets/TurretKindFactory.h"

PvpFuzzSides& PvpFuzzSides::Get() {
  static PvpFuzzSides* sides = [] {
    eng::EngineConfig cfg;
    cfg.logToFile = false;
    eng::Engine::Get().Init(cfg);
    TurretKindFactory::InstallForBattles();
    eng::Log::SetStderr(false);
    QK::XML::ReaderXmlJson::Instance();
    // Never deleted, so the pointer registered as the current battle host stays valid.
    auto* s = new PvpFuzzSides();
    s->gm = GameManager::Instance();
    if (!s->gm) s->gm = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    if (s->gm->PvpMaps[0].empty()) s->gm->PvpMaps = {"1", "2", "3", "4", "5", "6", "7"};
    BattleHost::SetCurrent(s);
    auto* root = eng::GameObject::Create("Fuzz");
    s->holder = eng::GameObject::Create("Templates", root);
    s->prefabs.Build(s->holder);
    s->mine = s->prefabs.BuildSide(root, "Mine");
    s->enemy = s->prefabs.BuildSide(root, "Enemy");
    return s;
  }();
  return *sides;
}
