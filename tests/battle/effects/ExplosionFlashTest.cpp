// An explosion hurts the monsters of its own board only, even where the two boards of a PvP battle
// overlap on screen.
#include "battle/effects/Fire_Explosion.h"
#include "tests/battle/BattleFixture.h"

namespace {
const std::string kNoSpawn = "P,1,1,x,x,x,x,101,999,";
}

TEST_F(BattleFixture, AnExplosionOnOneBoardNeverTouchesAMonsterOfTheOther) {
  host.mode = BattleMode::Pvp;
  Build(kMap, kNoSpawn);
  BattlePrefabs::Side other = prefabs.BuildSide(root, "OtherSide");
  other.player->Init(1, "Other", host.mode, 300, 3, 5, 1);
  ASSERT_TRUE(
      other.player->SetGameBoard(kMap, kNoSpawn, {0, 1, 2, 3, 4}, DeckArray{1, 1, 1, 1, 1}, DeckArray{1, 1, 1, 1, 1}));
  // Both boards on the same spot, so their monsters stand exactly where the explosion goes off.
  side.root->transform().localPosition = {0, 0, 0};
  other.root->transform().localPosition = {0, 0, 0};
  Monster* mine = Spawn(101, 0);
  other.board->CreateMonster(101, false, 0, 0, -1, 0);
  Monster* theirs = other.board->listMonster.back().get();
  ASSERT_TRUE(mine && theirs);
  mine->SetConnetSetting(3, 0.5f, 40);
  theirs->SetConnetSetting(3, 0.5f, 40);
  ASSERT_LT((mine->transform().position() - theirs->transform().position()).magnitude(), 1e-3f);

  auto* boom = side.pool->Get<Fire_Explosion>(Recycle_Obj::OBJ_NAME::Fire_Explosion);
  ASSERT_NE(boom, nullptr);
  if (board().GameLayers[2]) boom->gameObject()->SetParent(board().GameLayers[2].get());
  boom->transform().set_position(mine->transform().position());
  boom->gameObject()->SetActive(true);
  boom->Init(7);
  boom->Play();
  eng::Physics2D::Step();
  EXPECT_EQ(mine->hp, 33);
  EXPECT_EQ(theirs->hp, 40);
  // The same holds from the other board's side.
  auto* back = other.pool->Get<Fire_Explosion>(Recycle_Obj::OBJ_NAME::Fire_Explosion);
  ASSERT_NE(back, nullptr);
  if (other.board->GameLayers[2]) back->gameObject()->SetParent(other.board->GameLayers[2].get());
  back->transform().set_position(theirs->transform().position());
  back->gameObject()->SetActive(true);
  back->Init(5);
  back->Play();
  eng::Physics2D::Step();
  EXPECT_EQ(theirs->hp, 35);
  EXPECT_EQ(mine->hp, 33);
}
