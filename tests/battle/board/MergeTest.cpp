/*
 * Checks how a side pays for summons, merges turrets and keeps its random draws in step with a
 * second side that replays its moves. Build sets up a side from a map, a schedule, a deck and a
 * seed; turrets then arrive through Place or a random summon and merge through TouchEnd,
 * MergeTurret or the computer opponent. Merged turrets leave the board's list at once but live
 * until ProcessDestroys, which most tests run before they look at the survivors. Several tests
 * compare randCount, because two sides with one seed agree only while both have drawn equally
 * often.
 */
#include "battle/pvp/AiSystem.h"
#include "battle/pvp/PvpMessage.h"
#include "tests/battle/BattleFixture.h"

namespace {
// The single entry is due after 999 seconds, which keeps monsters out of the tests that use this
// table.
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
}

// The side starts with 300 SP and a price of 10, so the first summon leaves 290 and raises the
// price to 20.
TEST_F(BattleFixture, SummonPaysRaisesThePriceAndPlacesOnAFreeTile) {
  Build(kMap, kNoSpawn);
  EXPECT_TRUE(player().OnCreateRandomTurret(false, false));
  EXPECT_EQ(player().sp(), 290);
  EXPECT_EQ(player()._priceSp, 20);
  ASSERT_EQ(board().GetTurrets().size(), 1u);
  auto* t = static_cast<TurretBase*>(board().GetTurrets()[0]);
  ASSERT_TRUE(t->tile);
  EXPECT_TRUE(t->tile->isUse);
  EXPECT_EQ(t->tile->turret.get(), t);
  // The discount halves the next price; the undiscounted price still grows by 10.
  player()._priceSp = 15;
  // The discounted price rounds down: 15 / 2 = 7, and 290 - 7 = 283. The summon also uses the
  // discount up, since the price afterwards reads the full 25 and not 12.
  player().isDiscount = true;
  EXPECT_EQ(player().priceSp(), 7);
  EXPECT_TRUE(player().OnCreateRandomTurret(false, false));
  EXPECT_EQ(player().sp(), 283);
  EXPECT_EQ(player().priceSp(), 25);
}

TEST_F(BattleFixture, SummonsFillTheBoardAndThenFail) {
  Build(kMap, kNoSpawn);
  // With this much SP only the lack of space can stop a summon. The map has twelve turret tiles,
  // so the thirteenth fails, and it must cost nothing.
  player().set_sp(100000);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(player().OnCreateRandomTurret(false, false)) << i;
  EXPECT_FALSE(player().IsCreateSpaceOn());
  int sp = player().sp();
  EXPECT_FALSE(player().OnCreateRandomTurret(false, false));
  EXPECT_EQ(player().sp(), sp);
}

TEST_F(BattleFixture, SameSeedSameSummonsAndMerges) {
  // Plays eight summons on a fresh board and returns slot, column and row of each turret, followed
  // by the number of draws, so two runs can be compared as plain lists.
  auto run = [&](int seed) {
    Build(kMap, kNoSpawn, {0, 1, 2, 3, 4}, seed);
    player().set_sp(100000);
    std::vector<int> layout;
    for (int i = 0; i < 8; ++i) player().OnCreateRandomTurret(false, false);
    for (BoardTurret* t : board().GetTurrets()) {
      layout.push_back(t->DeckIndex);
      layout.push_back(t->GetTileIndex().x);
      layout.push_back(t->GetTileIndex().y);
    }
    layout.push_back(player().randCount());
    // The turrets go at once, not at the end of the frame, so none is left over when the next run
    // builds its board.
    for (BoardTurret* t : board().GetTurrets()) eng::DestroyImmediate(t->gameObject());
    return layout;
  };
  EXPECT_EQ(run(123), run(123));
  EXPECT_NE(run(123), run(124));
}

TEST_F(BattleFixture, MergeMakesOneTurretOneLevelUpFromTheSideGenerator) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});  // every slot the same kind, so any pair merges
  TurretBase* a = Place(0, 0, 1);
  TurretBase* b = Place(1, 1, 1);
  ASSERT_TRUE(a && b);
  int draws = player().randCount();
  EXPECT_TRUE(player().TouchEnd({0, 1}, {1, 1}));
  // One draw picks the deck slot of the new turret. The count matters because a side that replays
  // the merge draws once as well.
  EXPECT_EQ(player().randCount(), draws + 1);
  // The two merged turrets are gone for the board at once, though their objects last the frame.
  EXPECT_EQ(board().GetTurrets().size(), 1u);
  eng::World::Get().ProcessDestroys();
  auto turrets = board().GetTurrets();
  ASSERT_EQ(turrets.size(), 1u);
  EXPECT_EQ(turrets[0]->mergeLevel, 2);
  // The result stands on the tile of the drop, and the tile the drag started from becomes free.
  EXPECT_EQ(turrets[0]->GetTileIndex(), (TileIndex{1, 1}));
  EXPECT_TRUE(board().GetTile(0, 1)->isEmpty());
  EXPECT_EQ(side.pool->CountPlaying(Recycle_Obj::OBJ_NAME::Fusion), 1);
}

TEST_F(BattleFixture, DropsThatCannotMergeChangeNothing) {
  Build(kMap, kNoSpawn, {0, 1, 2, 3, 4});
  TurretBase* a = Place(0, 0, 1);  // kind 1
  TurretBase* b = Place(1, 1, 1);  // kind 2
  ASSERT_TRUE(a && b);
  int draws = player().randCount();
  EXPECT_FALSE(player().TouchEnd({0, 1}, {1, 1}));  // other kind
  EXPECT_FALSE(player().TouchEnd({0, 1}, {2, 1}));  // empty tile: no move either
  EXPECT_FALSE(player().TouchEnd({0, 1}, {0, 1}));  // itself
  EXPECT_FALSE(player().TouchEnd({0, 1}, {9, 9}));  // off the board
  // A refused drop must not draw. An extra draw here would put this side's generator ahead of one
  // that replays only the merges that happened.
  EXPECT_EQ(player().randCount(), draws);
  EXPECT_EQ(a->GetTileIndex(), (TileIndex{0, 1}));
  EXPECT_EQ(board().GetTurrets().size(), 2u);
}

TEST_F(BattleFixture, LevelTenNeverMergesAndTheMasksShowIt) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});
  TurretBase* a = Place(0, 0, 1);
  TurretBase* b = Place(0, 1, 1);
  TurretBase* c = Place(0, 2, 1);
  a->SetMergeLevel(10);
  b->SetMergeLevel(10);
  c->SetMergeLevel(3);
  // The call stands for the start of a drag: it picks up the turret on {0, 1} and sets the masks
  // for every possible target.
  board().MoveTurret({0, 1}, {0, 0});
  // Masks are stored row by row, so the tile at (x, y) has index x + y * lenX.
  auto mask = [&](int x, int y) { return board().mTileMasks[x + y * board().lenX()]->activeSelf(); };
  EXPECT_TRUE(mask(1, 1));   // level 10 with level 10: dimmed
  EXPECT_TRUE(mask(2, 1));   // other level: dimmed
  EXPECT_TRUE(mask(3, 1));   // empty tile: dimmed (a drop there does nothing)
  EXPECT_FALSE(mask(0, 0));  // not in use: never dimmed
  EXPECT_FALSE(player().TouchEnd({0, 1}, {1, 1}));
  // Ending the drag clears the masks even when the drop is refused.
  for (auto& m : board().mTileMasks) EXPECT_FALSE(m->activeSelf());
}

TEST_F(BattleFixture, WildcardMergesWithAnyKindAndFiresTheOtherSkill) {
  Build(kMap, kNoSpawn, {40, 1, 40, 3, 4});  // index 40 is kind 41
  TurretBase* w = Place(0, 0, 1);
  TurretBase* k = Place(1, 1, 1);
  ASSERT_EQ(w->ID, 41);
  board().MoveTurret({0, 1}, {0, 0});
  // Both turrets are level 1, so the wildcard may land here although the kinds differ.
  EXPECT_FALSE(board().mTileMasks[1 + 1 * board().lenX()]->activeSelf());  // the kind-2 tile stays clear
  EXPECT_TRUE(player().TouchEnd({0, 1}, {1, 1}));
  eng::World::Get().ProcessDestroys();
  ASSERT_EQ(board().GetTurrets().size(), 1u);
  EXPECT_EQ(board().GetTurrets()[0]->mergeLevel, 2);
  (void)k;
}

// A replayed merge is told its slot, so it draws only to move the generator on and throws the
// number away. Bad input has to be refused before that draw, or the count would drift.
TEST_F(BattleFixture, ReplayedMergeDrawsAndDiscardsAndRefusesBadInput) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});
  Place(0, 0, 1);
  Place(0, 1, 1);
  int draws = player().randCount();
  EXPECT_FALSE(board().MergeTurret({0, 1}, {5, 5}, 2));  // no turret there
  EXPECT_FALSE(board().MergeTurret({0, 1}, {1, 1}, 7));  // slot out of range
  EXPECT_EQ(player().randCount(), draws);
  EXPECT_TRUE(board().MergeTurret({0, 1}, {1, 1}, 3));
  EXPECT_EQ(player().randCount(), draws + 1);
  eng::World::Get().ProcessDestroys();
  ASSERT_EQ(board().GetTurrets().size(), 1u);
  // The result takes the slot that was passed in, whatever the draw gave.
  EXPECT_EQ(board().GetTurrets()[0]->DeckIndex, 3);
}

TEST_F(BattleFixture, BuffedTileGivesItsBonusAtPlacementAndAfterAMerge) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});
  // The bonuses belong to the tile and are set while it is empty, so the turret picks them up when
  // it is placed.
  board().GetTile(1, 1)->set_buffAtk(7);
  board().GetTile(1, 1)->set_buffSpd(0.3f);
  TurretBase* t = Place(0, 1, 1);
  EXPECT_EQ(t->buffAtk, 7);
  // The speed bonus is taken off, not added: 0.8 becomes 0.5.
  EXPECT_NEAR(t->totalSpd(), 0.8f - 0.3f, 1e-6);
  Place(0, 0, 1);
  ASSERT_TRUE(player().TouchEnd({0, 1}, {1, 1}));
  eng::World::Get().ProcessDestroys();
  // The merge result is a new turret, so it has to take the tile's bonus afresh.
  EXPECT_EQ(static_cast<TurretBase*>(board().GetTurrets()[0])->buffAtk, 7);
}

TEST_F(BattleFixture, SpUpgradeCostsAndLevels) {
  Build(kMap, kNoSpawn);
  player().set_sp(100000);
  std::vector<int> costs;
  // Nine upgrades lead from level 1 to level 10, the highest.
  for (int i = 0; i < 9; ++i) {
    int before = player().sp();
    ASSERT_TRUE(player().SpUpgrade(2, false));
    costs.push_back(before - player().sp());
  }
  // Each rise is 100 larger than the one before from the second upgrade on: +100, +200, +300 and
  // so forth. From level L the cost is 100 + 100 * L * (L - 1) / 2, so level 4 costs 700 and level
  // 9 costs 3700.
  EXPECT_EQ(costs, (std::vector<int>{100, 200, 400, 700, 1100, 1600, 2200, 2900, 3700}));
  EXPECT_EQ(player().turretSpLevels()[2], 10);
  // The nine upgrades cost 12900 of the 100000 SP, so the refusal comes from the level limit and
  // not from the price.
  EXPECT_FALSE(player().CheckSpUpgrade(2));
  EXPECT_FALSE(player().SpUpgrade(2, false));
}

TEST_F(BattleFixture, ShieldSoftensOneHit) {
  Build(kMap, kNoSpawn, {58, 1, 2, 3, 4});  // index 58 is kind 59
  EXPECT_TRUE(player()._isShield);
  // With one life left, the first hit would be fatal without the shield. It takes the shield
  // instead, and the second hit then ends the side.
  player().set_hp(1);
  player().SetDamage(1);
  EXPECT_EQ(player().hp(), 1);
  EXPECT_FALSE(player()._isShield);
  player().SetDamage(1);
  EXPECT_TRUE(player().isDeath());
}

TEST_F(BattleFixture, SideTextRoundTrips) {
  host.mode = BattleMode::Pvp;
  const std::string table = "P,1,1,x,x,x,x,101,0.01,101,50,";
  Build(kMap, table, {0, 1, 2, 3, 4}, 77);
  player().set_sp(5000);
  for (int i = 0; i < 5; ++i) player().OnCreateRandomTurret(false, false);
  player().SpUpgrade(1, false);
  Step(3);
  ASSERT_EQ(board().listMonster.size(), 1u);
  // The text is taken twice: here with a monster on the path, to check how it is restored, and
  // again after its death, to check that a side writes back exactly what it read.
  std::string withMonster = player().ToString();
  board().listMonster[0]->Damage(1000, 0);
  eng::World::Get().ProcessDestroys();
  std::string text = player().ToString();
  // A fresh side restored from the text writes the same text.
  BattlePrefabs::Side other = prefabs.BuildSide(root, "Other");
  // This form of SetGameBoard reads the side's state from the text, so no Init call is needed
  // before it.
  ASSERT_TRUE(other.player->SetGameBoard(kMap, table, text, 1));
  EXPECT_EQ(other.player->ToString(), text);
  // The draw count is part of the saved state, so a restored side goes on from the same point in
  // the random sequence.
  EXPECT_EQ(other.player->randCount(), player().randCount());
  // A restored monster comes back with its key and hp, at its progress.
  BattlePrefabs::Side third = prefabs.BuildSide(root, "Third");
  ASSERT_TRUE(third.player->SetGameBoard(kMap, table, withMonster, 1));
  ASSERT_EQ(third.board->listMonster.size(), 1u);
  EXPECT_EQ(third.board->listMonster[0]->mKey, 101);
  EXPECT_NEAR(third.board->listMonster[0]->mMoveTime, 0.04f, 1e-3);
  // A malformed text is refused.
  BattlePrefabs::Side bad = prefabs.BuildSide(root, "Bad");
  EXPECT_FALSE(bad.player->SetGameBoard(kMap, table, "a|1|2@0", 1));
}

TEST_F(BattleFixture, StageOneSummonsReachTheTutorialPairWithOneKind) {
  auto map = eng::Resources::LoadText("StageMap/1");
  ASSERT_TRUE(map);
  Build(*map, kNoSpawn, {0, 1, 2, 3, 4}, 9);
  player().set_sp(100000);
  Tile* a = board().GetTile(3, 3);
  Tile* b = board().GetTile(4, 3);
  // The loop stops once both tiles are taken. Six summons are the limit, and the two asserts below
  // fail if the pair is not filled by then.
  for (int i = 0; i < 6 && (a->isEmpty() || b->isEmpty()); ++i)
    ASSERT_TRUE(player().OnCreateRandomTurret(false, false));
  ASSERT_FALSE(a->isEmpty());
  ASSERT_FALSE(b->isEmpty());
  EXPECT_EQ(a->turret->ID, b->turret->ID);
  EXPECT_TRUE(player().TouchEnd({3, 3}, {4, 3}));
}

TEST_F(BattleFixture, TheDropAndTheReplayMakeTheSameTurret) {
  // Two sides from one seed: one drags, the other replays the message the drag sent.
  host.mode = BattleMode::Pvp;
  Build(kMap, kNoSpawn, {40, 1, 2, 3, 4}, 31);  // slot 0 is the wildcard (kind 41)
  BattlePrefabs::Side copy = prefabs.BuildSide(root, "Copy");
  // The same seed, 31, and the same deck as the dragging side let the two generators be compared
  // at the end.
  copy.player->Init(1, "Copy", host.mode, 300, 3, 31, 1);
  ASSERT_TRUE(
      copy.player->SetGameBoard(kMap, kNoSpawn, {40, 1, 2, 3, 4}, DeckArray{1, 1, 1, 1, 1}, DeckArray{1, 1, 1, 1, 1}));
  for (Board* b : {&board(), copy.board}) {
    BoardTurret* w = b->CreateTurret(0);
    BoardTurret* k = b->CreateTurret(1);
    ASSERT_TRUE(b->PutTurret(w, 0, 1, false) && b->PutTurret(k, 1, 1, false));
    for (BoardTurret* t : {w, k}) {
      t->SetMergeLevel(4);
      t->SetMergeDataApply();
    }
  }
  // Drops whatever was sent during the set-up, so that the merge message is the only one counted.
  host.sent.clear();
  ASSERT_TRUE(player().TouchEnd({0, 1}, {1, 1}));  // the wildcard dragged onto kind 2
  ASSERT_EQ(host.sent.size(), 1u);
  auto m = PvpMessage::Parse(host.sent[0]);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->code, PvpMessage::ENEMY_TURRET_MERGE);
  // The message holds the source tile in ints 0 and 1, the target tile in 2 and 3, and the drawn
  // deck slot in 4.
  ASSERT_TRUE(copy.board->MergeTurret({m->ints[0], m->ints[1]}, {m->ints[2], m->ints[3]}, m->ints[4]));
  eng::World::Get().ProcessDestroys();
  auto mine = board().GetTurrets(), theirs = copy.board->GetTurrets();
  ASSERT_EQ(mine.size(), 1u);
  ASSERT_EQ(theirs.size(), 1u);
  EXPECT_EQ(mine[0]->mergeLevel, 5);
  EXPECT_EQ(theirs[0]->mergeLevel, 5);
  EXPECT_EQ(mine[0]->DeckIndex, theirs[0]->DeckIndex);
  EXPECT_EQ(mine[0]->GetTileIndex(), theirs[0]->GetTileIndex());
  // The drop drew its slot and the replay drew and discarded, so the counts still match and later
  // draws will too.
  EXPECT_EQ(player().randCount(), copy.player->randCount());
}

TEST_F(BattleFixture, TheComputerTakesTheFirstPartnerWhoseMergeStaysWithinTen) {
  Build(kMap, kNoSpawn, {0, 0, 0, 0, 0});
  auto* ai = root->AddComponent<AiSystem>();
  ai->Setting(&player(), &board());
  // Kind 1 at level 3 first in the list, its only partner at level 10: the result is level 4.
  TurretBase* low = Place(0, 0, 1);
  TurretBase* top = Place(0, 1, 1);
  top->SetMergeLevel(10);
  top->SetMergeDataApply();
  while (player().IsCreateSpaceOn()) ASSERT_TRUE(player().OnCreateRandomTurret(true, true));
  for (BoardTurret* t : board().GetTurrets())
    if (t != low && t != top) {
      // Two turrets at level ten would give eleven, so every possible merge has to involve the
      // level 3 one.
      t->SetMergeLevel(10);  // nothing else may merge
      t->SetMergeDataApply();
    }
  low->SetMergeLevel(3);
  low->SetMergeDataApply();
  size_t before = board().GetTurrets().size();
  ai->command = 50;
  ai->Step(0.3f);
  eng::World::Get().ProcessDestroys();
  // Two turrets go and one comes, so the board holds one fewer.
  EXPECT_EQ(board().GetTurrets().size(), before - 1);
  // The result lies on the partner's tile. The filled board has other level-ten turrets of the
  // same kind, so finding it at {1, 1} shows that the first partner was taken.
  BoardTurret* made = board().GetTile(1, 1)->turret.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->mergeLevel, 4);
  // Two level-10 turrets never merge, not even replayed: the result would pass ten.
  std::vector<BoardTurret*> tens;
  for (BoardTurret* t : board().GetTurrets())
    if (t->mergeLevel == 10) tens.push_back(t);
  ASSERT_GE(tens.size(), 2u);
  // MergedLevel only computes the level and does not cap it; the refusal is left to MergeTurret.
  EXPECT_EQ(Board::MergedLevel(*tens[0], *tens[1]), 11);
  EXPECT_FALSE(board().MergeTurret(tens[0]->GetTileIndex(), tens[1]->GetTileIndex(), 0));
}
