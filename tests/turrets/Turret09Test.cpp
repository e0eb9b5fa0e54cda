/*
 * Checks the freeze of kind 9: when it is rolled, how long it bars another freeze, and when it is
 * reported to the opponent. Hits are fired by hand, and sent messages are read from the host. In
 * PvP the owner's board reports both the freeze and the thaw, while the mirrored board neither
 * freezes nor reports.
 */
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpMessageHandler.h"
#include "tests/turrets/KindFixture.h"

using K = Recycle_Obj::OBJ_NAME;

class Turret09Test : public KindFixture {
 protected:
  KindRow Row(float chance) { return {.buff00 = chance, .buff01 = 2.0f, .param00 = 40}; }
};

TEST_F(Turret09Test, TheChanceDecidesTheFreezeAndTheHitLandsEitherWay) {
  for (float chance : {0.0f, 100.0f}) {
    SetUp();
    Kind(9, Row(chance));
    TurretBase* t = Turret(4);
    // A new monster is used for each hit because a frozen one would not start another ice effect.
    for (int i = 0; i < 20; ++i) {
      Monster* m = Mob(5.0f);
      t->Boom(m->gameObject());
      EXPECT_EQ(m->isIce, chance > 0) << chance;
      EXPECT_EQ(Hits(m), (HitList{{0, 100}}));
    }
    EXPECT_EQ(Playing(K::Ice), chance > 0 ? 20 : 0);
    TearDown();
  }
  SetUp();
}

TEST_F(Turret09Test, AFrozenMonsterIsNotFrozenAgainUntilItThaws) {
  Kind(9, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  t->Boom(m->gameObject());
  EXPECT_EQ(Playing(K::Ice), 1);
  // param00 is a percentage: 40 slows the monster to 1 - 0.4 = 0.6 of its speed.
  EXPECT_NEAR(m->mSlowSpeed, 0.6f, 1e-6);
  Step(200);  // the hold (2 s, unscaled) and the thaw
  EXPECT_FALSE(m->isIce);
  t->Boom(m->gameObject());
  EXPECT_TRUE(m->isIce);
}

TEST_F(Turret09Test, InPvpTheOwnFreezeIsReportedAsMessage76AndTheReceiverIgnoresIt) {
  host.mode = BattleMode::Pvp;
  host.connected = true;
  Kind(9, Row(100));
  TurretBase* t = Turret(4);
  t->isTouchMove = true;
  Monster* m = Mob(5.5f);
  t->Boom(m->gameObject());
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0], PvpMessage::IceState(m->index, m->mMoveTime, 2, 40, true));
  // The opponent's copy of the monster is not slowed by the report.
  auto mirror = prefabs.BuildSide(root, "Mirror");
  mirror.player->Init(1, "Mirror", host.mode, 300, 3, 9, 1);
  ASSERT_TRUE(mirror.player->SetGameBoard(StraightMap(), kNoSpawn, {8, 8, 8, 8, 8}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}));
  // The copy gets the same index as the original, so the report names a monster that exists here
  // and being ignored is a real result.
  mirror.board->CreateMonster(101, false, m->index, 0, -1, 0);
  Monster* copy = mirror.board->listMonster.back().get();
  PvpMessageHandler handler;
  handler.enemyBoard = mirror.board;
  handler.enemyPlayer = mirror.player;
  handler.myPlayer = side.player;
  // A true result means the message was accepted, even though it changes nothing on the copy.
  EXPECT_TRUE(handler.recvPvpData(host.sent[0]));
  EXPECT_FALSE(copy->isIce);
  EXPECT_EQ(copy->mSlowSpeed, 1.0f);
  // The thaw is reported too.
  Step(200);
  ASSERT_EQ(host.sent.size(), 2u);
  EXPECT_EQ(host.sent[1].substr(host.sent[1].rfind('|')), "|False");
}

TEST_F(Turret09Test, OutsidePvpNothingIsSent) {
  Kind(9, Row(100));
  // The connection is up, so the silence comes from the mode.
  host.connected = true;
  TurretBase* t = Turret(4);
  t->Boom(Mob(5.0f)->gameObject());
  EXPECT_TRUE(host.sent.empty());
}

TEST_F(Turret09Test, OnTheMirroredBoardTheTurretNeverFreezes) {
  host.mode = BattleMode::Pvp;
  host.connected = true;
  Kind(9, Row(100), 1);
  TurretBase* t = Turret(4);
  Monster* m = Mob(5.0f);
  t->Boom(m->gameObject());
  EXPECT_FALSE(m->isIce);
  EXPECT_EQ(Playing(K::Ice), 0);
  EXPECT_TRUE(host.sent.empty());
}
