/*
 * Checks that the attack and speed buffs which aura turrets put on neighbouring tiles stay exact
 * while the board changes. The expected values are recomputed from the auras standing on the
 * board, then compared with what the tiles store and what the turrets on them copied. A test
 * changes the board, settles pending destroys and then compares, because destruction is requested
 * first and carried out later. The same comparison serves single placements, merges, SP upgrades
 * and a long random run, while the restore test compares a second board with saved values.
 */
#include <cmath>
#include <map>
#include <random>

#include "engine/object/World.h"
#include "tests/battle/BattleFixture.h"
#include "turrets/TileAuraTurret.h"

namespace {
const std::string kNoSpawn = "S,1,x,x,x,x,101,999,";
// Slots: 0 kind 14, 1 kind 15, 2 kind 28, 3 kind 1, 4 kind 4.
const DeckArray kAuraDeck{13, 14, 27, 0, 3};
}  // namespace

class TileAuraTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Build(kMap, kNoSpawn, kAuraDeck);
    player().set_sp(1000000);
  }

  TurretBase* PlaceKind(int slot, int x, int y) { return Place(slot, x, y); }

  // eng::Destroy just requests the removal; running the queue here makes it take effect before the
  // tiles are compared.
  void Settle() { eng::World::Get().ProcessDestroys(); }

  // What the live auras give each tile, worked out from where they stand, not from what they
  // remember.
  struct Expected {
    int atk = 0;
    double spd = 0;
  };
  // An aura at (2,1) is counted for (3,1), (1,1), (2,2) and (2,0), minus those FineTile rejects.
  // Map entries start at zero, so two auras touching one tile add up.
  std::map<std::pair<int, int>, Expected> FromLiveAuras() {
    std::map<std::pair<int, int>, Expected> want;
    for (BoardTurret* t : board().GetTurrets()) {
      auto* a = dynamic_cast<TileAuraTurret*>(t);
      // A turret already marked for destruction or without a tile gives nothing, so it must not
      // enter the expected sums.
      if (!a || t->gameObject()->IsDestroyRequested() || !t->tile) continue;
      TileIndex i = t->GetTileIndex();
      const TileIndex around[4] = {{i.x + 1, i.y}, {i.x - 1, i.y}, {i.x, i.y + 1}, {i.x, i.y - 1}};
      for (TileIndex n : around)
        if (board().FineTile(n.x, n.y)) {
          want[{n.x, n.y}].atk += a->AuraAtk();
          want[{n.x, n.y}].spd += a->AuraSpd();
        }
    }
    return want;
  }

  // Every tile carries exactly what the live auras give, and every turret copies its tile.
  void ExpectTilesMatchLiveAuras(const std::string& when) {
    // Looking up a tile with no aura beside it creates a zero entry, so unbuffed tiles are checked
    // against zero instead of being skipped.
    auto want = FromLiveAuras();
    for (auto& h : board().GetTiles()) {
      Tile* t = h.get();
      if (!t || !t->isUse) continue;
      Expected e = want[{t->index.x, t->index.y}];
      EXPECT_EQ(t->mBuffAtk, e.atk) << when << " tile " << t->index.x << "," << t->index.y;
      EXPECT_NEAR(t->mBuffSpd, e.spd, 1e-4) << when << " tile " << t->index.x << "," << t->index.y;
      // The tolerance above would let a tiny leftover pass, so a tile without a speed aura must
      // hold exactly zero.
      if (e.spd == 0) {
        EXPECT_EQ(t->mBuffSpd, 0.0f) << when << ": no residue lights the speed icon";
      }
      if (auto* on = dynamic_cast<TurretBase*>(t->turret.get())) {
        EXPECT_EQ(on->buffAtk, t->mBuffAtk) << when;
        EXPECT_EQ(on->buffSpd, t->mBuffSpd) << when;
      }
    }
  }

  Tile* At(int x, int y) { return board().GetTile(x, y); }
};

TEST_F(TileAuraTest, EachAuraRaisesItsFourNeighboursOnlyAndTakesExactlyThatOffAgain) {
  struct Case {
    int slot;
    int x, y;
    bool atk, spd;
  };
  // Every turret tile borders the path (rows 0 and 3), which gets nothing; (0,1) also has no tile
  // to its left.
  const Case cases[] = {{0, 2, 1, true, false}, {1, 3, 2, false, true}, {2, 0, 1, true, true}};
  for (const Case& c : cases) {
    auto* a = dynamic_cast<TileAuraTurret*>(PlaceKind(c.slot, c.x, c.y));
    ASSERT_TRUE(a) << c.slot;
    EXPECT_EQ(a->AuraAtk() > 0, c.atk) << c.slot;
    EXPECT_EQ(a->AuraSpd() > 0, c.spd) << c.slot;
    ExpectTilesMatchLiveAuras("placed " + std::to_string(c.slot));
    int buffed = 0;
    for (auto& h : board().GetTiles())
      if (h && (h->mBuffAtk != 0 || h->mBuffSpd != 0)) ++buffed;
    // (2,1) loses its neighbour in path row 0 and (3,2) its neighbour in row 3, leaving three
    // each; (0,1) lacks both (0,0) and a left tile, leaving (1,1) and (0,2).
    EXPECT_EQ(buffed, c.x == 0 ? 2 : 3) << "path tiles and tiles off the grid get nothing";
    EXPECT_EQ(At(c.x, c.y)->mBuffAtk, 0) << "no aura buffs its own tile";
    At(c.x, c.y)->turret = nullptr;
    eng::Destroy(a->gameObject());
    Settle();
    for (auto& h : board().GetTiles())
      if (h) {
        EXPECT_EQ(h->mBuffAtk, 0);
        EXPECT_EQ(h->mBuffSpd, 0.0f);
      }
  }
}

TEST_F(TileAuraTest, ATurretPutNextToAnAuraAndAuraNextToATurretBothGetTheBuff) {
  TurretBase* before = PlaceKind(3, 2, 1);
  TurretBase* aura = PlaceKind(0, 3, 1);
  TurretBase* after = PlaceKind(4, 4, 1);
  ASSERT_TRUE(before && aura && after);
  int bonus = dynamic_cast<TileAuraTurret*>(aura)->AuraAtk();
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(before->buffAtk, bonus);
  EXPECT_EQ(after->buffAtk, bonus);
  EXPECT_EQ(after->totalAtk(), after->attack + bonus + after->spAtk + after->mergeAtk);
  // A second attack aura beside the same tile adds its own.
  PlaceKind(0, 4, 2);
  // The aura at (4,2) touches (4,1), as does the one at (3,1), and both come from slot 0, hence
  // twice the bonus.
  EXPECT_EQ(after->buffAtk, 2 * bonus);
  ExpectTilesMatchLiveAuras("two auras");
}

TEST_F(TileAuraTest, MergesAndSpUpgradesMoveTheBuffToTheNewTotals) {
  TurretBase* a = PlaceKind(2, 2, 1);
  TurretBase* b = PlaceKind(2, 4, 1);
  PlaceKind(3, 3, 2);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(player().SpUpgrade(2, true));
  ExpectTilesMatchLiveAuras("after the SP upgrade");
  // Merge the aura at (2,1) onto (4,1): the old auras leave, the result (any kind) gives its own.
  board().MoveTurret({2, 1}, {0, 0});
  ASSERT_TRUE(board().EndMoveTurret({2, 1}, {4, 1}));
  Settle();
  ExpectTilesMatchLiveAuras("after the merge");
}

TEST_F(TileAuraTest, AThousandRandomPlacementsMergesDragsUpgradesAndRemovalsLeaveNoDrift) {
  // The fixed seed repeats the same run with a given standard library; the distribution's mapping
  // may differ between libraries.
  std::mt19937 rng(1234);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int op = 0; op < 1000; ++op) {
    std::vector<Tile*> empty, full;
    for (auto& h : board().GetTiles())
      if (h && h->isUse) (h->isEmpty() ? empty : full).push_back(h.get());
    // An operation whose precondition fails, such as a removal on an empty board, is skipped, yet
    // the tiles are still compared.
    int kind = pick(5);
    std::string what;
    if (kind == 0 && !empty.empty()) {
      Tile* t = empty[pick(static_cast<int>(empty.size()))];
      what = "place";
      ASSERT_TRUE(PlaceKind(pick(5), t->index.x, t->index.y));
    } else if (kind == 1 && full.size() >= 2) {
      // A merge of the first matching pair from a random start.
      what = "merge";
      // The search wraps round: with five full tiles and s = 3 it tries 3, 4, 0, 1, 2 and stops at
      // the first tile that has a partner.
      size_t s = static_cast<size_t>(pick(static_cast<int>(full.size())));
      for (size_t i = 0; i < full.size(); ++i) {
        Tile* f = full[(s + i) % full.size()];
        Tile* to = nullptr;
        for (Tile* o : full)
          if (o != f && board().CheckMergeTurret(f, o)) to = o;
        if (!to) continue;
        board().MoveTurret(f->index, {0, 0});
        ASSERT_TRUE(board().EndMoveTurret(f->index, to->index));
        break;
      }
    } else if (kind == 2 && !full.empty()) {
      // A drag that comes back to its own tile.
      what = "drag";
      Tile* f = full[pick(static_cast<int>(full.size()))];
      board().MoveTurret(f->index, {0, 0});
      EXPECT_FALSE(board().EndMoveTurret(f->index, f->index));
    } else if (kind == 3) {
      what = "sp";
      player().SpUpgrade(pick(5), true);
    } else if (kind == 4 && !full.empty()) {
      what = "remove";
      Tile* f = full[pick(static_cast<int>(full.size()))];
      BoardTurret* t = f->turret.get();
      f->turret = nullptr;
      eng::Destroy(t->gameObject());
    }
    Settle();
    ExpectTilesMatchLiveAuras("op " + std::to_string(op) + " " + what);
    // Stopping at the first bad operation keeps its number and name from drowning in follow-on
    // failures.
    if (HasFailure()) return;
  }
}

// (2,1) lies between the attack aura at (1,1) and the speed aura at (3,1), so its restored buffs
// must come from two different sources.
TEST_F(TileAuraTest, ARestoredBoardBringsTheTileAurasBack) {
  PlaceKind(0, 1, 1);
  PlaceKind(1, 3, 1);
  PlaceKind(2, 4, 2);
  PlaceKind(3, 2, 1);
  PlaceKind(4, 4, 1);
  std::map<std::pair<int, int>, std::pair<int, float>> saved;
  for (auto& h : board().GetTiles())
    if (h && h->isUse) saved[{h->index.x, h->index.y}] = {h->mBuffAtk, h->mBuffSpd};
  std::string text = board().ToString();

  BattlePrefabs::Side other = prefabs.BuildSide(root, "Restored");
  other.player->Init(0, "Test", host.mode, 300, 3, 9, 1);
  ASSERT_TRUE(
      other.player->SetGameBoard(kMap, kNoSpawn, kAuraDeck, DeckArray{1, 1, 1, 1, 1}, DeckArray{1, 1, 1, 1, 1}));
  ASSERT_TRUE(other.board->SetContinueData(text));
  for (auto& h : other.board->GetTiles()) {
    if (!h || !h->isUse) continue;
    auto s = saved[{h->index.x, h->index.y}];
    EXPECT_EQ(h->mBuffAtk, s.first) << h->index.x << "," << h->index.y;
    EXPECT_NEAR(h->mBuffSpd, s.second, 1e-4) << h->index.x << "," << h->index.y;
    if (auto* t = dynamic_cast<TurretBase*>(h->turret.get())) {
      EXPECT_EQ(t->buffAtk, s.first);
    }
  }
}
