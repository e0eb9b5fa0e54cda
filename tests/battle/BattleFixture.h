#pragma once
// A small battle for tests: one side built from a map and a schedule given as text, stepped by
// hand with the fixed step, on the shipped tables and board templates.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/board/TurretPrefabs.h"
#include "battle/effects/BattlePrefabs.h"
#include "battle/effects/RecycleCtr.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

class TestHost : public BattleHost {
 public:
  int mode = BattleMode::Stage;
  int GameMode() const override { return mode; }
  eng::Vector2 GetUISizeDelta() const override { return {720, 1280}; }
  const eng::GameObject* GetPrefabTurret(int index) override { return turrets.Get(index, holder, *prefabs); }
  void SendPvpMessage(const std::string& text, bool) override { sent.push_back(text); }
  bool IsMatching() const override { return matching; }
  bool IsPvpConnect() const override { return connected; }
  bool matching = false;
  bool connected = false;
  std::vector<std::string> sent;
  TurretPrefabs turrets;
  eng::GameObject* holder = nullptr;
  BattlePrefabs* prefabs = nullptr;
};

class BattleFixture : public ::testing::Test {
 protected:
  // A 7 x 4 board: the path runs along row 0 from the left, down column 6 and back along row 3;
  // the turret tiles are rows 1 and 2 without column 6.
  static constexpr const char* kMap =
      "7,4@T|0,1|1,1|2,1|3,1|4,1|5,1|0,2|1,2|2,2|3,2|4,2|5,2@free@P|0,0|1,0|2,0|3,0|4,0|5,0|6,0|6,1|6,2|6,3|5,3|4,"
      "3|3,3|2,3|1,3|0,3";

  static void SetUpTestSuite() {
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      cfg.seedSet = true;
      cfg.seed = 7;
      eng::Engine::Get().Init(cfg);
    }
    TurretKindFactory::InstallForBattles();
    QK::XML::ReaderXmlJson::Instance();
  }

  void SetUp() override {
    root = eng::GameObject::Create("TestBattle");
    host.turrets = TurretPrefabs{};
    host.holder = eng::GameObject::Create("Templates", root);
    ASSERT_TRUE(prefabs.Build(host.holder));
    host.prefabs = &prefabs;
    BattleHost::SetCurrent(&host);
    side = prefabs.BuildSide(root, "Side");
  }

  void TearDown() override {
    BattleHost::SetCurrent(nullptr);
    eng::DestroyImmediate(root);
    eng::Physics2D::Reset();
  }

  // Builds the side: 300 SP, 3 lives, the given deck (turret indices) at info level 1.
  void Build(const std::string& map, const std::string& schedule, DeckArray deck = {0, 1, 2, 3, 4}, int seed = 9) {
    side.player->Init(0, "Test", host.mode, 300, 3, seed, 1);
    ASSERT_TRUE(side.player->SetGameBoard(map, schedule, deck, DeckArray{1, 1, 1, 1, 1}, DeckArray{1, 1, 1, 1, 1}));
    side.player->set_isPlaying(true);
  }

  // One fixed step of the battle: the board, the trigger pass, then the end of the frame.
  void Step(int n = 1, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) {
      side.player->UpdateGameBoard(dt);
      side.board->UnScaledUpdate(dt);
      eng::Physics2D::Step();
      eng::World::Get().ProcessDestroys();
    }
  }

  Monster* Spawn(int key, int index = 0) {
    side.board->CreateMonster(key, false, index, 0, -1, 0);
    return side.board->listMonster.back().get();
  }

  // The board holds its turrets as BoardTurret; every one the kind table makes is a TurretBase.
  TurretBase* Place(int slot, int x, int y) {
    auto* t = static_cast<TurretBase*>(side.board->CreateTurret(slot));
    if (!t || !side.board->PutTurret(t, x, y, false)) return nullptr;
    return t;
  }

  Board& board() { return *side.board; }
  Player& player() { return *side.player; }

  eng::GameObject* root = nullptr;
  TestHost host;
  BattlePrefabs prefabs;
  BattlePrefabs::Side side;
};
