// The matchmaking popup: opening it starts a fresh search, the computer opponent comes after 25 s, the
// hand-over to the loading scene waits for the ready flag and a second, and cancel works only before it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/Adapter.h"
#include "online/PvpSearchPopup.h"
#include "online/VZ/PhotonManager.h"
#include "tests/online/OnlineFixture.h"

namespace {

class Recorder : public VZ::MatchTransport {
 public:
  bool IsConnectedToMaster() const override { return true; }
  bool IsMatching() const override { return false; }
  void Send(uint8_t, const std::string&, bool) override {}
  void Service() override {}
  double NetworkTime() const override { return 0; }
  void LeaveRoom() override { asked.push_back("leave"); }
  void Disconnect() override {}
  bool Connect() override {
    asked.push_back("connect");
    return true;
  }
  std::vector<std::string> asked;
};

class PvpSearch : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    eng::GameObject::Create("Adapter")->AddComponent<Adapter>();
    rec_ = std::make_shared<Recorder>();
    VZ::PhotonManager::Instance()->SetTransport(rec_);
  }
  void TearDown() override {
    VZ::PhotonManager::Instance()->SetTransport(nullptr);
    OnlineTest::TearDown();
  }
  PvpSearchPopup* Open() {
    auto* go = eng::GameObject::Create("PvpSearchPopup");
    go->SetActive(false);
    auto* p = go->AddComponent<PvpSearchPopup>();
    go->SetActive(true);
    return p;
  }
  GameManager* gm_ = nullptr;
  std::shared_ptr<Recorder> rec_;
};

TEST_F(PvpSearch, OpeningStartsAFreshSearch) {
  gm_->QueueData.push_back("62|1");
  gm_->isReadyForStart = gm_->isHost = gm_->AiMode = gm_->isPvpContinue = true;
  eng::PlayerPrefs::SetString("RoomName", "old-room");
  eng::PlayerPrefs::SetInt("CONET_CNT", 2);
  Open();
  EXPECT_TRUE(gm_->QueueData.empty());
  EXPECT_FALSE(gm_->isReadyForStart || gm_->isHost || gm_->AiMode || gm_->isPvpContinue);
  EXPECT_EQ(eng::PlayerPrefs::GetString("RoomName", "x"), "");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("CONET_CNT", -1), 0);
  EXPECT_EQ(rec_->asked, std::vector<std::string>{"connect"});
}

TEST_F(PvpSearch, NobodyIn25SecondsGivesTheComputerAndThenTheLoadingScene) {
  PvpSearchPopup* p = Open();
  auto& e = eng::Engine::Get();
  e.RunUntil([&] { return p->_timer > 24.5f; }, 60 * 30);
  EXPECT_FALSE(gm_->AiMode);
  e.RunUntil([&] { return gm_->AiMode; }, 60 * 2);
  EXPECT_TRUE(gm_->AiMode);
  EXPECT_NEAR(p->_timer, 25, 0.1);
  // The ready flag is set; the hand-over comes a second later.
  ASSERT_TRUE(e.RunUntil([&] { return gm_->NextSceneName == "Pvp"; }, 60 * 3));
  EXPECT_GT(p->fStartDelay, p->DELAY_TIME);
  EXPECT_TRUE(gm_->isPvpConnect);
  EXPECT_EQ(gm_->gameMode, GameManager::GameMode::Pvp);
  EXPECT_FALSE(gm_->isReadyForStart);
}

TEST_F(PvpSearch, CancelLeavesTheRoomOnlyBeforeTheMatchIsMade) {
  PvpSearchPopup* p = Open();
  gm_->isReadyForStart = true;
  eng::Engine::Get().RunFrames(2);
  ASSERT_TRUE(p->m_bMatchFinish);
  p->BUTTON_UP_EVENT("ButtonCancel");
  EXPECT_EQ(rec_->asked, std::vector<std::string>{"connect"}) << "cancel after the ready flag is ignored";

  PvpSearchPopup* again = Open();
  gm_->isReadyForStart = false;
  again->m_bMatchFinish = false;
  again->BUTTON_UP_EVENT("ButtonCancel");
  EXPECT_EQ(rec_->asked.back(), "leave");
  EXPECT_FALSE(gm_->isReadyForStart);
}

}  // namespace
