#include <gtest/gtest.h>

#include "battle/Board.h"
#include "battle/Game.h"
#include "battle/Monster.h"
#include "battle/Player.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "tests/battle/FlowTestFixture.h"
#include "turrets/TurretBase.h"

namespace flowtest {

TEST_F(FlowTest, StageBattleFromTheLoadingSceneRunsAndTheHudFollows) {
  PlayerInfo::Instance()->SetTutorialState(2);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->mMyPlayer->isPlaying());
  EXPECT_EQ(g->mMyPlayer->sp(), 300);
  ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonRandom"));
  EXPECT_EQ(g->mMyBoard->GetTurrets().size(), 1u);
  eng::Engine::Get().RunFrames(2);
  EXPECT_EQ(g->mMyPlayer->sp(), 290);
  eng::Engine::Get().RunSeconds(20);
  int alive = 0;
  for (auto& h : g->mMyBoard->listMonster) alive += h.get() != nullptr;
  EXPECT_GT(alive + g->mMyBoard->mKillCount + g->mMyBoard->mLeakCount, 0);
}

}  // namespace flowtest
