// The merge and deck rules that rest on a kind number: the wildcard (41), the free summon (55)
// and the deck shield (59).
#include "battle/board/BoardTurret.h"
#include "battle/pvp/AiSystem.h"
#include "tests/battle/BattleFixture.h"

namespace {
// Six head fields come first, then key 101 with a delay of 999, so no monster walks in while these
// tests run.
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";

// A turret that counts the merge skills run on it.
class SkillSpy : public TurretBase {
  ENG_COMPONENT(SkillSpy)

 public:
  // The count lives in the test, not in the spy, because a merge destroys the spy. OnMergeSkill
  // dereferences this pointer unchecked, so it must be set before a merge.
  int* runs = nullptr;
  void OnMergeSkill() override { ++*runs; }
};
}  // namespace

class MergeKindRulesTest : public BattleFixture {
 protected:
  // Builds the spy straight under the board's turret parent instead of through a deck slot, so a
  // test can give it any kind whatever deck is in play.
  SkillSpy* Spy(int id, int x, int y, int& runs) {
    eng::GameObject* go = eng::GameObject::Create("Spy", board().mParentTurrets.get());
    auto* s = go->AddComponent<SkillSpy>();
    s->ID = id;
    s->runs = &runs;
    s->init(&board(), nullptr, 1, 1, 1);
    EXPECT_TRUE(board().PutTurret(s, x, y, false));
    return s;
  }
  // Runs the pending destroys first, so that only turrets which outlive the frame are counted.
  size_t Turrets() {
    eng::World::Get().ProcessDestroys();
    return board().GetTurrets().size();
  }
};

TEST_F(MergeKindRulesTest, TheWildcardLendsTheMergeToItsPartnersSkillAndTwoWildcardsFireNone) {
  struct Case {
    int draggedId, targetId;
    int draggedRuns, targetRuns;
  };
  const std::vector<Case> cases = {
      {7, 41, 1, 0},   // the dragged turret's skill
      {41, 7, 0, 1},   // a dragged wildcard: the target's skill
      {41, 41, 0, 0},  // two wildcards: none
      {7, 7, 1, 0},
  };
  for (const auto& c : cases) {
    for (bool replay : {false, true}) {
      // Each pass builds and tears down its own battle, so nothing from one case reaches the next.
      SetUp();
      Build(kMap, kNoSpawn, {40, 1, 2, 3, 4});
      int dragged = 0, target = 0;
      Spy(c.draggedId, 0, 1, dragged);
      Spy(c.targetId, 1, 1, target);
      // The replay takes the result's deck slot as an argument, while the drop draws it. The skill
      // rule must hold on both routes.
      bool merged = replay ? board().MergeTurret({0, 1}, {1, 1}, 2) : player().TouchEnd({0, 1}, {1, 1});
      EXPECT_TRUE(merged);
      EXPECT_EQ(dragged, c.draggedRuns) << c.draggedId << " onto " << c.targetId << (replay ? " replayed" : "");
      EXPECT_EQ(target, c.targetRuns) << c.draggedId << " onto " << c.targetId << (replay ? " replayed" : "");
      EXPECT_EQ(Turrets(), 1u);
      TearDown();
    }
  }
  // The last pass has torn the fixture down, and gtest calls TearDown once more after the body, so
  // it needs a battle to take apart.
  SetUp();
}

TEST_F(MergeKindRulesTest, TheComputerOpponentNeverUsesTheWildcard) {
  // Two tiles: the board is full, so the computer looks for a merge.
  Build("2,2@T|0,1|1,1@free@P|0,0|1,0", kNoSpawn, {40, 1, 2, 3, 4});
  Place(0, 0, 1);  // kind 41
  Place(1, 1, 1);  // kind 2, same level
  eng::GameObject* go = eng::GameObject::Create("Ai", root);
  auto* ai = go->AddComponent<AiSystem>();
  ai->Setting(&player(), &board());
  // The steps add up to 15 seconds (50 times 0.3) with command refilled each time, so a merge that
  // was merely late would still show.
  for (int i = 0; i < 50; ++i) {
    ai->command = 60;
    ai->Step(0.3f);
  }
  EXPECT_EQ(Turrets(), 2u);
  for (BoardTurret* t : board().GetTurrets()) EXPECT_EQ(t->mergeLevel, 1);
}

// Covers kind 55 with itself, with the wildcard in both directions, and two turrets of kind 1 as
// the control.
TEST_F(MergeKindRulesTest, AMergeWithKind55GivesOneFreeSummon) {
  struct Case {
    int draggedSlot, targetSlot;  // deck: 0 and 1 hold kind 55, 2 kind 41, 3 kind 1
  };
  for (const Case& c : {Case{0, 1}, Case{0, 2}, Case{2, 0}, Case{3, 3}}) {
    SetUp();
    Build(kMap, kNoSpawn, {54, 54, 40, 0, 1});
    Place(c.draggedSlot, 0, 1);
    Place(c.targetSlot, 1, 1);
    int sp = player().sp();
    int price = player().priceSp();
    ASSERT_TRUE(player().TouchEnd({0, 1}, {1, 1}));
    bool with55 = c.draggedSlot < 2 || c.targetSlot < 2;
    // A merge leaves one turret and the free summon adds one, which makes two. Slots 0 and 1 are
    // both kind 55, and even that pair gives one summon, not two.
    EXPECT_EQ(Turrets(), with55 ? 2u : 1u) << c.draggedSlot << " onto " << c.targetSlot;
    // A paid summon would lower the SP and raise the price, so both must stay as they were.
    EXPECT_EQ(player().sp(), sp);
    EXPECT_EQ(player().priceSp(), price);
    TearDown();
  }
  SetUp();
}

TEST_F(MergeKindRulesTest, TheReplayedMergeOfKind55SummonsTheSameTurretOnTheSameTile) {
  Build(kMap, kNoSpawn, {54, 0, 1, 2, 3}, 21);
  auto other = prefabs.BuildSide(root, "Mirror");
  // The mirror gets the same seed, 21, and the same deck. Only the merge's slot is handed over
  // later, so the summoned turret has to agree through the mirror's own generator.
  other.player->Init(1, "Mirror", host.mode, 300, 3, 21, 1);
  ASSERT_TRUE(other.player->SetGameBoard(kMap, kNoSpawn, {54, 0, 1, 2, 3}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
  for (auto* s : {&side, &other}) {
    BoardTurret* a = s->board->CreateTurret(0);
    BoardTurret* b = s->board->CreateTurret(0);
    ASSERT_TRUE(s->board->PutTurret(a, 0, 1, false));
    ASSERT_TRUE(s->board->PutTurret(b, 1, 1, false));
  }
  ASSERT_TRUE(player().TouchEnd({0, 1}, {1, 1}));
  eng::World::Get().ProcessDestroys();
  auto mine = board().GetTurrets();
  ASSERT_EQ(mine.size(), 2u);
  // Of the two turrets left, the one on the target tile is the merge result, and the other is the
  // free summon. The replay needs the slot of the first.
  int slot = mine[0]->GetTileIndex() == TileIndex{1, 1} ? mine[0]->DeckIndex : mine[1]->DeckIndex;
  ASSERT_TRUE(other.board->MergeTurret({0, 1}, {1, 1}, slot));
  eng::World::Get().ProcessDestroys();
  auto theirs = other.board->GetTurrets();
  ASSERT_EQ(theirs.size(), 2u);
  auto key = [](BoardTurret* t) {
    return std::tuple(t->GetTileIndex().x, t->GetTileIndex().y, t->DeckIndex, t->mergeLevel);
  };
  // Sets compare the two boards without regard to the order in which each lists its turrets.
  std::set<std::tuple<int, int, int, int>> a, b;
  for (auto* t : mine) a.insert(key(t));
  for (auto* t : theirs) b.insert(key(t));
  EXPECT_EQ(a, b);
}

TEST_F(MergeKindRulesTest, KindFiftyNineInTheDeckShieldsTheSideOnOrOffTheBoard) {
  struct Case {
    DeckArray deck;
    bool shield;
  };
  for (const Case& c : {Case{{58, 1, 2, 3, 4}, true}, Case{{0, 1, 2, 3, 58}, true}, Case{{0, 1, 2, 3, 4}, false}}) {
    SetUp();
    Build(kMap, kNoSpawn, c.deck);
    // With no turret placed, the shield can only come from the deck.
    EXPECT_TRUE(board().GetTurrets().empty());
    EXPECT_EQ(player()._isShield, c.shield);
    player().set_hp(3);
    player().SetDamage(1);
    EXPECT_EQ(player().hp(), c.shield ? 3 : 2);
    TearDown();
  }
  SetUp();
}
