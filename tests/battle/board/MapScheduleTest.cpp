#include "tests/battle/BattleFixture.h"

namespace {
const std::string kHead6 = "S,1,x,x,x,x,";
}

TEST_F(BattleFixture, ScheduleReadsEntriesWithCumulativeTimes) {
  Build(kMap, kHead6 + "101,2,102,1.5,901,3,");
  auto& l = board()._listCreateMob;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].key, 101);
  EXPECT_FLOAT_EQ(l[0].time, 2.0f);
  EXPECT_EQ(l[1].key, 102);
  EXPECT_FLOAT_EQ(l[1].time, 3.5f);
  EXPECT_EQ(l[2].key, 901);
  EXPECT_FLOAT_EQ(l[2].time, 6.5f);
  // The trailing empty field takes the last delay off again.
  EXPECT_FLOAT_EQ(board().TotalCreateTime, 3.5f);
  EXPECT_EQ(board().m_EndIndex, 2);
  EXPECT_EQ(board().GetMonsterMaxCount(), 3);
}

TEST_F(BattleFixture, ScheduleEdgeCases) {
  struct Case {
    int mode;
    std::string text;
    size_t entries;
    float total;
    int endIndex;
  };
  const std::vector<Case> cases = {
      // Without the trailing empty field the full sum stays.
      {BattleMode::Stage, kHead6 + "101,2,102,1.5", 2, 3.5f, 1},
      // A key without its delay adds no entry, yet the end index points one past the last.
      {BattleMode::Stage, kHead6 + "101,2,102", 1, 2.0f, 1},
      // The head is 4 fields in infinity and 7 in PvP.
      {BattleMode::Infinity, "I,1,x,x,101,1,", 1, 0.0f, 0},
      {BattleMode::Pvp, "P,1,1,x,x,x,x,301,0.5,601,0.25,", 2, 0.5f, 1},
  };
  for (const auto& c : cases) {
    host.mode = c.mode;
    board()._listCreateMob.clear();
    ASSERT_TRUE(board().mobDbSetting(c.mode, c.text)) << c.text;
    EXPECT_EQ(board()._listCreateMob.size(), c.entries) << c.text;
    EXPECT_FLOAT_EQ(board().TotalCreateTime, c.total) << c.text;
    EXPECT_EQ(board().m_EndIndex, c.endIndex) << c.text;
  }
}

TEST_F(BattleFixture, MapBuildsTilesAndPathIgnoringFirstItems) {
  // The first items ("T" and "0,0" here) never mark a tile or a path cell.
  Build("4,3@0,0|1,1|2,1@free@3,3|0,0|1,0|2,0|3,0|3,1|3,2|2,2|1,2|0,2", kHead6 + "101,1,");
  EXPECT_EQ(board().lenX(), 4);
  EXPECT_EQ(board().lenY(), 3);
  EXPECT_FALSE(board().GetTile(0, 0)->isUse);
  EXPECT_TRUE(board().GetTile(1, 1)->isUse);
  EXPECT_TRUE(board().GetTile(2, 1)->isUse);
  ASSERT_EQ(board().listMove.size(), 9u);
  EXPECT_EQ(board().listMove[0].get(), board().GetTile(0, 0));
  EXPECT_EQ(board().GetTile(0, 0)->nextTile.get(), board().GetTile(1, 0));
  EXPECT_EQ(board().GetTile(1, 0)->prevTile.get(), board().GetTile(0, 0));
  EXPECT_EQ(board().mListLineObject.size(), 9u);  // 7 interior pieces, start and end markers
}

TEST_F(BattleFixture, MalformedTextsAreRefusedWithoutHalfABoard) {
  const std::vector<std::string> maps = {
      "7,9@T|1,1@free",            // three sections
      "7@T|1,1@free@P|0,0|1,0",    // no height
      "7,9@T|1,x@free@P|0,0|1,0",  // not a number
      "7,9@T|9,1@free@P|0,0|1,0",  // tile outside the grid
      "7,9@T|1,1@free@P|0,0",      // one path cell
  };
  for (const auto& m : maps) {
    side.player->Init(0, "Test", 0, 300, 3, 9, 1);
    EXPECT_FALSE(side.player->SetGameBoard(m, kHead6 + "101,1,", {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}))
        << m;
    EXPECT_EQ(board().lenX(), -1) << m;
    EXPECT_TRUE(board().mTiles.empty()) << m;
  }
  side.player->Init(0, "Test", 0, 300, 3, 9, 1);
  EXPECT_FALSE(side.player->SetGameBoard(kMap, kHead6 + "101,two,", {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
  EXPECT_TRUE(board()._listCreateMob.empty());
}

TEST_F(BattleFixture, TheTilesStepIsTheLastMapReadsTiles) {
  // A buff on a turret tile shows after a step; a map read again replaces the tiles the step
  // walks, and a refused one leaves none (the old tiles are gone once the frame ends).
  auto buffShown = [&](int x, int y) {
    Tile* t = board().GetTile(x, y);
    t->mBuffSpd = 0.5f;
    Step();
    return t->mBuffMode == Tile::BUFF_SPD;
  };
  Build("4,3@0,0|1,1|2,1@free@3,3|0,0|1,0|2,0|3,0|3,1|3,2|2,2|1,2|0,2", kHead6 + "101,1,");
  EXPECT_TRUE(buffShown(1, 1));
  Build(kMap, kHead6 + "101,1,");
  EXPECT_TRUE(buffShown(5, 2));
  Tile* path = board().GetTile(0, 0);
  path->mBuffSpd = 0.5f;
  Step();
  EXPECT_EQ(path->mBuffMode, -1) << "a tile that cannot hold a turret takes no step";
  EXPECT_FALSE(side.player->SetGameBoard("7,9@T|1,1@free@P|0,0", kHead6 + "101,1,", {0, 1, 2, 3, 4}, {1, 1, 1, 1, 1},
                                         {1, 1, 1, 1, 1}));
  side.player->set_isPlaying(true);
  Step(2);
  EXPECT_TRUE(board().mTiles.empty());
}

TEST_F(BattleFixture, TileGeometryAndTouchMapping) {
  Build(kMap, kHead6 + "101,1,");
  // Tiles are 120 board units apart, columns centred, rows from the top.
  EXPECT_FLOAT_EQ(board().GetTile(0, 0)->transform().localPosition->x, -360);
  EXPECT_FLOAT_EQ(board().GetTile(0, 0)->transform().localPosition->y, 210);
  EXPECT_FLOAT_EQ(board().GetTile(6, 3)->transform().localPosition->x, 360);
  EXPECT_FLOAT_EQ(board().GetTile(6, 3)->transform().localPosition->y, -150);
  // Portrait UI: scale = 720 / (7 * 120); centre (0, 85).
  EXPECT_NEAR(board().mBoardScale, 720.0f / 840.0f, 1e-6);
  EXPECT_FLOAT_EQ(board().transform().localPosition->y, 85);
  eng::Vector2 p00 = board().GetTile(0, 0)->transform().position();
  eng::Vector2 p21 = board().GetTile(2, 1)->transform().position();
  float half = board().GetOneTileLength() / 2;
  EXPECT_EQ(board().GetTouchIndex(p21), (TileIndex{2, 1}));
  EXPECT_EQ(board().GetTouchIndex({p21.x + half * 0.9f, p21.y - half * 0.9f}), (TileIndex{2, 1}));
  EXPECT_EQ(board().GetTouchIndex({p00.x - half * 1.01f, p00.y}), (TileIndex{-1, -1}));
  EXPECT_EQ(board().GetTouchIndex({p00.x, p00.y + half * 1.01f}), (TileIndex{-1, -1}));
  // Inside the grid a cell not in use still maps to itself.
  EXPECT_EQ(board().GetTouchIndex(p00), (TileIndex{0, 0}));
}

TEST_F(BattleFixture, SpawningOnePerStepAndStageEnd) {
  // Two entries due at once spawn in two consecutive steps.
  Build(kMap, kHead6 + "101,0.01,101,0,");
  Step();
  EXPECT_EQ(board().listMonster.size(), 1u);
  Step();
  EXPECT_EQ(board().listMonster.size(), 2u);
  EXPECT_TRUE(board().isCreateEnd);
  Step(10);
  EXPECT_EQ(board().listMonster.size(), 2u);
}

TEST_F(BattleFixture, InfinityBumpsFamilyKeysAndLoops) {
  host.mode = BattleMode::Infinity;
  Build(kMap, "I,1,x,x,199,0.05,200,0.05,");
  Step(3);
  ASSERT_GE(board().listMonster.size(), 1u);
  EXPECT_EQ(board().listMonster[0]->mKey, 199);
  auto& l = board()._listCreateMob;
  EXPECT_EQ(l[0].key, 200);          // bumped for the next loop
  EXPECT_FLOAT_EQ(l[0].time, 0.1f);  // never below 0.1 s
  Step(15);
  EXPECT_EQ(l[1].key, 200);           // 200 is outside the family and is not bumped
  EXPECT_FALSE(board().isCreateEnd);  // the loop never ends
  EXPECT_GE(board().listMonster.size(), 3u);
}
