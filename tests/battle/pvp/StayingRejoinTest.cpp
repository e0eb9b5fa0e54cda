// The device that stays in a match while the opponent rejoins: on the rejoin request it stops the
// battle, opens "ReconnetPopup" and pushes the count and the snapshot 0.1 s apart; the returning
// device's 87 closes the popup and resumes the battle; with no 87 the popup gives up after 30 s.
// Either way the rejoin is over for this device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "battle/board/Player.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "online/OnlineLayouts.h"
#include "online/PhotonContinue.h"
#include "online/VZ/MatchLoopback.h"
#include "online/VZ/PhotonManager.h"
#include "tests/battle/FlowTestFixture.h"

namespace {

// Fixture with one real device and one played by hand: the game runs on seat 0 of a loopback room,
// and the test itself sends and receives for the rival on seat 1.
class StayingRejoin : public flowtest::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // SetUp runs once per test but the layouts are registered for the whole process, hence the
    // static guard.
    static bool registered = false;
    if (!registered) RegisterOnlineLayouts();
    registered = true;
    auto& l = GameLinks::Pvp();
    // The battle reaches the network through these function slots. Here they lead to the
    // PhotonManager singleton, which Playing() connects to seat 0.
    l.send = [](const std::string& t, bool r) {
      VZ::PhotonManager::Instance()->sendData(VZ::PhotonManager::DATA, t, r);
    };
    l.networkTime = [] { return VZ::PhotonManager::Instance()->GetPhotonNetworkTime(); };
    l.leaveRoom = [] { VZ::PhotonManager::Instance()->leaveRoom(); };
    l.disconnect = [] { VZ::PhotonManager::Instance()->disconnect(); };
    l.isConnect = [] { return VZ::PhotonManager::Instance()->isConnected(); };
    // Each event that reaches the rival is kept with its code, its text and the game time of its
    // arrival, so that a test can measure the gap between two pushes.
    room_->seat(1).onEvent = [this](uint8_t code, const std::string& data) {
      got_.emplace_back(code, data, eng::Time::timeAsDouble());
    };
    PlayerInfo::Instance()->SetTutorialState(2);
  }
  void TearDown() override {
    // The manager and the links are global and outlive the fixture, so the seat and the lambdas
    // are taken out of them before room_ goes away.
    VZ::PhotonManager::Instance()->SetTransport(nullptr);
    GameLinks::Pvp() = {};
    FlowTest::TearDown();
  }

  // A human match that both sides play.
  Game* Playing() {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameManager::GameMode::Pvp;
    gm->AiMode = false;
    gm->PVP_Host = true;
    // Both flags start false, so a true value seen later comes from the rejoin under test.
    gm->isPvpContinue = gm->isRejoinComplete = false;
    gm->PvpMyData();
    // The rival's data is set as ready-made text, so no matching has to run first. Its fourth
    // field is the first entry of PvpMaps.
    gm->EnemyData = "Rival,10,4242," + gm->PvpMaps[0] + ",10-2,0,1,2,3,4,1,1,1,1,1";
    VZ::PhotonManager::Instance()->SetTransport(room_->seatPtr(0));
    gm->NextSceneName = "Pvp";
    if (!LoadScene("Loading") || !RunUntilScene("Pvp", 600)) return nullptr;
    eng::Engine::Get().RunFrames(1);  // the controller sets the match up in its first frame
    Game* g = Game::Instance();
    if (!g) return nullptr;
    bool answered = false;
    // Seat 1 has no game of its own, so it is serviced inside the condition. Its "88|1.5" goes out
    // once, guarded by answered, and the wait ends when both players are playing.
    bool playing = eng::Engine::Get().RunUntil(
        [&] {
          room_->seat(1).Service();
          if (!answered) {
            room_->seat(1).Send(VZ::PhotonManager::DATA, "88|1.5", true);
            answered = true;
          }
          // The null checks come first because this condition also runs before the players exist.
          return g->mMyPlayer && g->mEnemyPlayer && g->mMyPlayer->isPlaying() && g->mEnemyPlayer->isPlaying();
        },
        60 * 8);
    return playing ? g : nullptr;
  }
  // Picks the REQUEST_CONTINUE_DATA events out of got_ in order of arrival, so the count is at
  // index 0 and the snapshot at index 1.
  std::vector<std::tuple<uint8_t, std::string, double>> Pushes() const {
    std::vector<std::tuple<uint8_t, std::string, double>> out;
    for (auto& e : got_)
      if (std::get<0>(e) == VZ::PhotonManager::REQUEST_CONTINUE_DATA) out.push_back(e);
    return out;
  }

  std::shared_ptr<VZ::MatchLoopback> room_ = VZ::MatchLoopback::Create();
  std::vector<std::tuple<uint8_t, std::string, double>> got_;
};

TEST_F(StayingRejoin, TheSnapshotIsPushedAndTheReturningSidesMessageResumesTheBattle) {
  Game* g = Playing();
  ASSERT_TRUE(g);
  GameManager* gm = GameManager::Instance();
  // The payload is one character with the value 9, not the digit '9'.
  room_->seat(1).Send(VZ::PhotonManager::REQUEST_CONTINUE, std::string(1, char(9)), true);
  ASSERT_TRUE(eng::Engine::Get().RunUntil(
      [&] {
        room_->seat(1).Service();
        return Pushes().size() >= 2;
      },
      60 * 3));
  EXPECT_TRUE(PopupShown("ReconnetPopup"));
  EXPECT_FALSE(g->mMyPlayer->isPlaying());
  EXPECT_TRUE(gm->isPvpContinue);
  auto pushes = Pushes();
  EXPECT_EQ(std::get<1>(pushes[0]), "1");
  EXPECT_EQ(std::get<1>(pushes[1]), gm->ContinueRequestData);
  // Two empty texts would pass the comparison above, so the snapshot must also hold something.
  EXPECT_FALSE(gm->ContinueRequestData.empty());
  // Accepts a gap from 0.05 to 0.15 s, because a push can fall only on a frame.
  EXPECT_NEAR(std::get<2>(pushes[1]) - std::get<2>(pushes[0]), 0.1, 0.05);

  room_->seat(1).Send(VZ::PhotonManager::DATA, "87", true);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return !PopupShown("ReconnetPopup"); }, 60 * 2));
  EXPECT_TRUE(g->mMyPlayer->isPlaying());
  EXPECT_TRUE(g->mEnemyPlayer->isPlaying());
  EXPECT_FALSE(gm->isPvpContinue) << "the rejoin is over for the staying device";
  EXPECT_FALSE(gm->isRejoinComplete);
}

TEST_F(StayingRejoin, WithoutTheReturningSideThePopupGivesUpAfterThirtySeconds) {
  Game* g = Playing();
  ASSERT_TRUE(g);
  GameManager* gm = GameManager::Instance();
  room_->seat(1).Send(VZ::PhotonManager::REQUEST_CONTINUE, std::string(1, char(9)), true);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ReconnetPopup"); }, 60 * 2));
  // Measured on the unscaled clock, so a change of time scale while the battle is stopped cannot
  // distort the 30 s.
  double opened = eng::Time::unscaledTimeAsDouble();
  // The limit of 60 * 40 is well above the expected thirty seconds, so a popup that closes late
  // fails on the measured time and not on the wait.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return !PopupShown("ReconnetPopup"); }, 60 * 40));
  EXPECT_NEAR(eng::Time::unscaledTimeAsDouble() - opened, 30, 0.5);
  EXPECT_FALSE(gm->isPvpContinue);
  // With the rival silent the match may resume or may already have ended, and both outcomes count.
  EXPECT_TRUE(g->mMyPlayer->isPlaying() || g->isGameEnd);
}

}  // namespace
