/*
 * Checks that GameStartup::Init returns the GameManager and PlayerInfo, adopts a PlayerInfo that
 * already exists, and gives its turret records their grades whichever object was made first.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/PlayerInfo.h"
#include "engine/object/GameObject.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::BandGrade;
using coretest::CoreTest;

class GameStartupTest : public CoreTest {};

TEST_F(GameStartupTest, TurretRecordsGetTheirGradesWhicheverObjectWakesFirst) {
  // A profile that wakes before the game state cannot know the grades yet.
  auto* early = eng::GameObject::Create("PlayerInfo")->AddComponent<PlayerInfo>();
  EXPECT_TRUE(early->GetTurretDataList().empty());
  auto r = GameStartup::Init();
  ASSERT_EQ(r.playerInfo, early);
  ASSERT_NE(r.gameManager, nullptr);
  EXPECT_TRUE(r.gameManager->skillGradesLoaded());
  auto list = early->GetTurretDataList();
  ASSERT_EQ(list.size(), 63u);
  for (int i = 0; i < 63; ++i) EXPECT_EQ(list[i]->Gradle, BandGrade(i)) << i;
}

TEST_F(GameStartupTest, ASecondRunFindsTheSameObjects) {
  // Init may run twice. The second call must return the same two objects, since a second
  // PlayerInfo or GameManager would split the game's state.
  auto first = GameStartup::Init();
  auto second = GameStartup::Init();
  EXPECT_EQ(first.gameManager, second.gameManager);
  EXPECT_EQ(first.playerInfo, second.playerInfo);
  EXPECT_EQ(GameManager::Instance(), first.gameManager);
  EXPECT_GT(second.tables, 0);
}

}  // namespace
