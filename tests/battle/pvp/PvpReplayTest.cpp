// Two simulated devices over the in-process room: every replayed message leaves each device's
// copy of the other side equal to that side's own board; the rejoin snapshot; the computer.
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/pvp/AiSystem.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpSnapshot.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Physics2D.h"
#include "online/VZ/MatchLoopback.h"
#include "tools/td-sim/SimPvp.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

namespace {

class PvpMatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!eng::Engine::Get().initialized()) {
      eng::EngineConfig cfg;
      cfg.logToFile = false;
      cfg.seedSet = true;
      cfg.seed = 5;
      eng::Engine::Get().Init(cfg);
    }
    TurretKindFactory::InstallForBattles();
    QK::XML::ReaderXmlJson::Instance();
  }

  void TearDown() override {
    BattleHost::SetCurrent(nullptr);
    if (root) eng::DestroyImmediate(root);
    eng::Physics2D::Reset();
  }

  SimPvpMatch* Start(SimPvpOptions o) {
    root = eng::GameObject::Create("PvpMatchTest");
    match = root->AddComponent<SimPvpMatch>();
    EXPECT_TRUE(match->Setup(o));
    return match;
  }

  void RunUntilStarted() {
    ASSERT_TRUE(eng::Engine::Get().RunUntil(
        [&] { return match->device(0)->started() && (!match->device(1) || match->device(1)->started()); }, 600));
  }

  // Drives device `d` through a full board and merges until it has merged a pair holding kind 55
  // (whose merge summons a free turret) or tried enough times.
  bool FillAndMerge(SimPvpDevice& d, int wantMerges) {
    int merges = 0;
    for (int round = 0; round < 200 && merges < wantMerges; ++round) {
      d.mine()->set_sp(100000);
      while (d.mine()->IsCreateSpaceOn()) EXPECT_TRUE(d.ButtonCreateTurret());
      auto turrets = d.mine()->_gameBoard->GetTurrets();
      bool merged = false;
      for (BoardTurret* a : turrets) {
        for (BoardTurret* c : turrets)
          if (a != c && c->CheckMerge(a->ID, a->mergeLevel)) {
            merged = d.DragTurret(a->GetTileIndex(), c->GetTileIndex());
            break;
          }
        if (merged) break;
      }
      if (merged) ++merges;
      eng::Engine::Get().RunFrames(2);
    }
    return merges >= wantMerges;
  }

  eng::GameObject* root = nullptr;
  SimPvpMatch* match = nullptr;
};

TEST_F(PvpMatchTest, EveryReplayedMessageLeavesTheCopyEqualToTheSendersBoard) {
  SimPvpOptions o;
  o.vs = "greedy";
  o.deck = {54, 0, 1, 2, 3};  // kind 55 first: its merges summon a free turret
  o.opponentDeck = {0, 54, 1, 2, 3};
  o.dropMoves = 0.4;  // monster positions are lost often
  o.maxGameSeconds = 600;
  Start(o);
  RunUntilStarted();
  SimPvpDevice& a = *match->device(0);
  SimPvpDevice& b = *match->device(1);

  // Full boards and merges on both sides, with free summons from kind 55.
  int freeSummonsBefore = a.mine()->randCount();
  ASSERT_TRUE(FillAndMerge(a, 12));
  ASSERT_TRUE(FillAndMerge(b, 12));
  EXPECT_GT(a.mine()->randCount(), freeSummonsBefore);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(a.ButtonSpUpgrade(i));
    EXPECT_TRUE(b.ButtonSpUpgrade(4 - i));
  }
  eng::Engine::Get().RunFrames(5);
  EXPECT_EQ(match->desyncs(), 0);
  EXPECT_GT(match->checks(), 100);
  EXPECT_EQ(SideFingerprint::Of(*b.enemy()), SideFingerprint::Of(*a.mine()));
  EXPECT_EQ(SideFingerprint::Of(*a.enemy()), SideFingerprint::Of(*b.mine()));

  // The rest of the match with the bots; it ends, with no difference found after any message.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return match->finished(); }, 60 * 700));
  SimPvpResult r = match->Summary();
  EXPECT_EQ(r.desyncs, 0);
  EXPECT_EQ(r.refused, 0);
  EXPECT_GT(r.droppedMoves, 0);
  EXPECT_EQ(r.ended, "decided");
  EXPECT_EQ(a.enemy()->randCount(), b.mine()->randCount());
  EXPECT_EQ(b.enemy()->randCount(), a.mine()->randCount());
  // Every kind of board message crossed, each written by the game's own senders (the devices
  // write none themselves): summons, merges, upgrades, kills and positions.
  for (int code :
       {PvpMessage::ENEMY_TURRET_CREATE, PvpMessage::ENEMY_TURRET_MERGE, PvpMessage::ENEMY_TURRET_SP_LEVEL_UP,
        PvpMessage::WORM_DEATH, PvpMessage::Move, PvpMessage::GAME_READY})
    EXPECT_GT(match->arrivedByCode().count(code) ? match->arrivedByCode().at(code) : 0, 0) << code;
}

TEST_F(PvpMatchTest, AMergeOfKind55ReplaysItsFreeSummonOnTheCopy) {
  SimPvpOptions o;
  o.vs = "idle";
  o.deck = {54, 54, 54, 54, 54};
  Start(o);
  RunUntilStarted();
  SimPvpDevice& a = *match->device(0);
  SimPvpDevice& b = *match->device(1);
  a.mine()->set_sp(100000);
  while (a.mine()->IsCreateSpaceOn()) ASSERT_TRUE(a.ButtonCreateTurret());
  auto turrets = a.mine()->_gameBoard->GetTurrets();
  size_t before = turrets.size();
  ASSERT_TRUE(a.DragTurret(turrets[0]->GetTileIndex(), turrets[1]->GetTileIndex()));
  eng::Engine::Get().RunFrames(3);
  // Two turrets became one, and the free summon filled the freed tile.
  EXPECT_EQ(a.mine()->_gameBoard->GetTurrets().size(), before);
  EXPECT_EQ(match->desyncs(), 0);
  EXPECT_EQ(SideFingerprint::Of(*b.enemy()), SideFingerprint::Of(*a.mine()));
}

TEST_F(PvpMatchTest, BadMessagesChangeNothingAndTakeNoDraw) {
  SimPvpOptions o;
  o.vs = "idle";
  o.bot = "idle";
  Start(o);
  RunUntilStarted();
  SimPvpDevice& a = *match->device(0);
  SimPvpDevice& b = *match->device(1);
  a.mine()->set_sp(100000);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(a.ButtonCreateTurret());
  eng::Engine::Get().RunFrames(3);
  PvpMessageHandler& h = b.handler();
  SideFingerprint copy = SideFingerprint::Of(*b.enemy());
  int sp = b.enemy()->sp();
  eng::LogCapture log;
  for (const char* bad : {"63|0|0|0|0|0", "63|1|1|1|1|9", "63|99|0|1|1|0", "63|0|0|1|1",    "64|5",       "64|-1",
                          "66|-4|10",     "66|999999|10", "67|1|-2",       "77|0|1|nan|10", "77|0|1|0.5", "65",
                          "74|3.5",       "75|2",         "62|",           "62 ",           "",           "81",
                          "88|inf",       "1e3",          "63|+1|0|1|1|0", "66|1| 5"})
    EXPECT_FALSE(h.recvPvpData(bad)) << bad;
  EXPECT_EQ(SideFingerprint::Of(*b.enemy()), copy);
  EXPECT_EQ(b.enemy()->sp(), sp);
  EXPECT_TRUE(h.mListPvpMonster.empty());
  EXPECT_TRUE(log.Contains("pvp-invalid"));

  // A slot at level 10 takes no more replayed upgrades.
  b.enemy()->turretSpLevels()[2] = 10;
  EXPECT_FALSE(h.recvPvpData("64|2"));
  EXPECT_EQ(b.enemy()->turretSpLevels()[2], 10);
}

TEST_F(PvpMatchTest, KillsLeaksAndTheQuestionsFollowTheirRules) {
  SimPvpOptions o;
  o.vs = "idle";
  o.bot = "idle";
  Start(o);
  SimPvpDevice& b = *match->device(1);
  PvpMessageHandler& h = b.handler();
  std::vector<std::string> sent;
  h.hooks.Send = [&](const std::string& t, bool) { sent.push_back(t); };
  int results = 0, lastResult = 0;
  h.hooks.ResultPvp = [&](int r) {
    ++results;
    lastResult = r;
  };

  // A kill of a monster not spawned here yet waits in the list; the SP takes the sender's value.
  EXPECT_TRUE(h.recvPvpData("66|12|450"));
  EXPECT_TRUE(h.recvPvpData("66|12|460"));
  EXPECT_EQ(h.mListPvpMonster, std::vector<int>{12});
  EXPECT_EQ(b.enemy()->sp(), 460);

  // A leak larger than the lives left sets them to 0.
  b.enemy()->set_hp(1);
  EXPECT_TRUE(h.recvPvpData("67|3|2"));
  EXPECT_EQ(b.enemy()->hp(), 0);

  // The ready message is answered only while this device is not ready yet.
  h.IsCheckReady = false;
  h.mPhotonTime = -1;
  EXPECT_TRUE(h.recvPvpData("88|12.5"));
  EXPECT_TRUE(h.recvPvpData("88|12.5"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 3), "88|");
  EXPECT_TRUE(h.IsCheckReady);

  // Answers count only after an own question; a question is answered.
  EXPECT_FALSE(h.recvPvpData("74|3"));
  h.RequestPvp(1);
  EXPECT_EQ(sent.back(), "72|-1");
  EXPECT_TRUE(h.recvPvpData("74|3"));
  EXPECT_TRUE(h.CheckPvpEnd);
  EXPECT_FALSE(h.recvPvpData("74|3"));
  b.mine()->Pvp_BossTime = 20;
  EXPECT_TRUE(h.recvPvpData("72|30"));
  EXPECT_EQ(lastResult, 1);
  EXPECT_EQ(sent.back(), "74|20");

  // 65 is not taken from the opponent; 71 is the opponent's give-up.
  EXPECT_FALSE(h.recvPvpData("65"));
  EXPECT_TRUE(h.recvPvpData("71"));
  EXPECT_EQ(lastResult, 1);
  EXPECT_EQ(results, 2);
  // Slows and holds change nothing here.
  EXPECT_TRUE(h.recvPvpData("76|3|1.5|2|30|True"));
  EXPECT_TRUE(h.recvPvpData("78|3|False"));
}

TEST_F(PvpMatchTest, TheSnapshotRestoresBothBoardsAndWritesBackTheSameText) {
  SimPvpOptions o;
  o.vs = "greedy";
  o.deck = {54, 0, 1, 2, 3};
  // A high rank's table, whose monsters outlive the first seconds of either board.
  o.table = "20-1";
  Start(o);
  RunUntilStarted();
  SimPvpDevice& a = *match->device(0);
  SimPvpDevice& b = *match->device(1);
  ASSERT_TRUE(FillAndMerge(a, 4));
  eng::Engine::Get().RunFrames(60 * 8);  // monsters on the path
  PvpSnapshot::StopContinueGame(*b.mine(), *b.enemy());
  eng::Engine::Get().RunFrames(2);
  BattleHost::SetCurrent(&b);
  std::string text = PvpSnapshot::Write(o.map, o.table, *b.enemy(), *b.mine());
  std::array<std::string, 7> maps{"1", "2", "3", "4", "5", "6", "7"};
  std::string why;
  auto snap = PvpSnapshot::Parse(text, maps, &why);
  ASSERT_TRUE(snap) << why;

  // The returning device: a fresh pair of sides built from the text.
  BattlePrefabs prefabs;
  auto* holder = eng::GameObject::Create("Templates", root);
  ASSERT_TRUE(prefabs.Build(holder));
  auto mine = prefabs.BuildSide(root, "RestoredMine");
  auto enemy = prefabs.BuildSide(root, "RestoredEnemy");
  mine.root->transform().localPosition = {-40000, 0, 0};
  enemy.root->transform().localPosition = {-40000, 450, 0};
  ASSERT_TRUE(snap->Restore(*mine.player, *enemy.player));
  EXPECT_EQ(mine.player->playerIndex(), 0);
  EXPECT_EQ(enemy.player->playerIndex(), 1);
  EXPECT_EQ(SideFingerprint::Of(*mine.player), SideFingerprint::Of(*a.mine()));
  EXPECT_EQ(SideFingerprint::Of(*enemy.player), SideFingerprint::Of(*b.mine()));
  EXPECT_EQ(mine.board->listMonster.size(), b.enemy()->_gameBoard->listMonster.size());
  EXPECT_EQ(enemy.board->listMonster.size(), b.mine()->_gameBoard->listMonster.size());
  EXPECT_GT(enemy.board->listMonster.size(), 0u);
  // Written again, the text is the same field by field; only a monster's progress may move on by
  // the tiny step every placement takes.
  std::string again = PvpSnapshot::Write(snap->map, snap->table, *mine.player, *enemy.player);
  auto split = [](const std::string& t) {
    std::vector<std::string> out(1);
    for (char c : t)
      if (c == '|' || c == '#' || c == '@')
        out.emplace_back();
      else
        out.back() += c;
    return out;
  };
  auto f1 = split(text), f2 = split(again);
  ASSERT_EQ(f1.size(), f2.size());
  int moved = 0;
  for (size_t i = 0; i < f1.size(); ++i) {
    if (f1[i] == f2[i]) continue;
    ++moved;
    EXPECT_NEAR(std::stof(f1[i]), std::stof(f2[i]), 1e-3) << "field " << i;
    EXPECT_NE(f1[i].find('.'), std::string::npos) << "field " << i;
  }
  EXPECT_LE(moved, static_cast<int>(enemy.board->listMonster.size() + mine.board->listMonster.size()));
}

TEST_F(PvpMatchTest, TheSnapshotReaderRefusesNamesOutsideTheListsAndBrokenParts) {
  std::array<std::string, 7> maps{"1", "2", "3", "4", "5", "6", "7"};
  const std::string side =
      "Ann|1|3|300|5|0|10|100|100|100|100|100|100|100|100|100|100|0|1|2|3|4|1|1|1|1|1|1|1|1|1|1|0@0|0|0|0|0";
  EXPECT_TRUE(PvpSnapshot::Parse("1|1-1#" + side + "#" + side, maps));
  for (const std::string& bad : std::vector<std::string>{
           "../1|1-1#" + side + "#" + side, "8|1-1#" + side + "#" + side, "1|21-1#" + side + "#" + side,
           "1|1-4#" + side + "#" + side, "1|01-1#" + side + "#" + side, "1|1-1#" + side,
           "1|1-1#" + side + "#" + side + "#", "1|1-1|x#" + side + "#" + side,
           "1|1-1#A\nB|" + side.substr(4) + "#" + side, "1|1-1#noat#" + side, std::string()})
    EXPECT_FALSE(PvpSnapshot::Parse(bad, maps)) << bad;
}

TEST_F(PvpMatchTest, TheComputerPlaysWholeMatchesAndNeverGoesPastLevel10) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SimPvpOptions o;
    o.vs = "ai";
    o.seed = static_cast<int32_t>(seed) * 7;
    o.table = "5-2";
    Start(o);
    SimPvpDevice& a = *match->device(0);
    // Rich from the start, the computer fills its board and merges on.
    a.enemy()->set_sp(1000000);
    ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return match->finished(); }, 60 * 1500));
    SimPvpResult r = match->Summary();
    EXPECT_EQ(r.ended, "decided");
    EXPECT_LE(r.opponentMaxMergeLevel, 10);
    EXPECT_GE(r.opponentMaxMergeLevel, 2);
    eng::DestroyImmediate(root);
    root = nullptr;
    eng::Physics2D::Reset();
  }
}

}  // namespace
