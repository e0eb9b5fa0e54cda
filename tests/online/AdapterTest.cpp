// The message switch: which codes act, on what, and which are dropped; the bridge's text forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Adverts.h"
#include "online/Adapter.h"
#include "online/VZ/PhotonManager.h"
#include "tests/online/OnlineFixture.h"

namespace {

// A match connection that records what the switch asks of it.
class Recorder : public VZ::MatchTransport {
 public:
  // The answers are fixed: connected to the master, not matching, time 0. Leaving, disconnecting
  // and connecting are the calls that leave a trace.
  bool IsConnectedToMaster() const override { return true; }
  bool IsMatching() const override { return false; }
  void Send(uint8_t, const std::string&, bool) override {}
  void Service() override {}
  double NetworkTime() const override { return 0; }
  void LeaveRoom() override { asked.push_back("leave"); }
  void Disconnect() override { asked.push_back("disconnect"); }
  bool Connect() override {
    asked.push_back("connect");
    return true;
  }
  // Filled in call order, so comparing the whole vector checks the order and the number of calls
  // together.
  std::vector<std::string> asked;
};

// Each test gets a fresh GameManager, PlayerInfo and Adapter, with the recorder installed as
// PhotonManager's transport. Tests send a code through the adapter, then read its effect from the
// managers' fields, the advert state or the recorder.
class AdapterTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    pi_ = eng::GameObject::Create("PlayerInfo")->AddComponent<PlayerInfo>();
    adapter_ = eng::GameObject::Create("Adapter")->AddComponent<Adapter>();
    // Ownership is shared with PhotonManager, so the test can still read what was recorded through
    // its own pointer.
    rec_ = std::make_shared<Recorder>();
    VZ::PhotonManager::Instance()->SetTransport(rec_);
    // The advert state is reached through a global accessor, so it is reset here to keep one
    // test's advert out of the next.
    eng::Adverts::Get().Reset();
  }
  void TearDown() override {
    // The recorder is detached before the base class tears down, the reverse of the order in
    // SetUp.
    VZ::PhotonManager::Instance()->SetTransport(nullptr);
    OnlineTest::TearDown();
  }
  GameManager* gm_ = nullptr;
  PlayerInfo* pi_ = nullptr;
  Adapter* adapter_ = nullptr;
  std::shared_ptr<Recorder> rec_;
};

TEST_F(AdapterTest, TheFirstSwitchIsTheOneAndALaterOneGoes) {
  EXPECT_EQ(Adapter::Instance(), adapter_);
  auto* second = eng::GameObject::Create("Adapter2")->AddComponent<Adapter>();
  (void)second;
  EXPECT_EQ(Adapter::Instance(), adapter_);
}

TEST_F(AdapterTest, HandOverFlagsAreSetByTheirCodesOnly) {
  adapter_->receive(85);
  EXPECT_TRUE(gm_->isHost);
  EXPECT_FALSE(gm_->PVP_Host) << "85 sets isHost, not PVP_Host";
  adapter_->receive(69);
  EXPECT_TRUE(gm_->isReadyForStart);
  adapter_->receive(54);
  EXPECT_TRUE(gm_->isRewardAdReady);
  // Set to true first, so that the check below shows code 10 clearing the flag and not merely a
  // default value.
  gm_->isPvpConnect = true;
  adapter_->receive(10);
  EXPECT_FALSE(gm_->isPvpConnect);
  adapter_->send(20);
  EXPECT_TRUE(gm_->isLoginFaild);
}

TEST_F(AdapterTest, TheInterstitialNeedsStageSixteenAndOnlyTheReceivingSide) {
  // Stage 15 is just below the limit and 16 is on it. Stage 40 would pass the limit, so its false
  // result comes from using send instead of receive.
  struct Case {
    int clearLevel;
    bool viaSend;
    bool shown;
  } cases[] = {{15, false, false}, {16, false, true}, {40, true, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.clearLevel);
    // Without this the advert shown for stage 16 would still be up in the last case, which expects
    // none.
    eng::Adverts::Get().Reset();
    pi_->set_ClearLevel(k.clearLevel);
    if (k.viaSend)
      adapter_->send(51);
    else
      adapter_->receive(51);
    EXPECT_EQ(eng::Adverts::Get().isShowing(), k.shown);
  }
}

TEST_F(AdapterTest, ARewardedVideoShowsOnlyWhenLoadedAndItsRewardCountsTheVideo) {
  eng::Adverts::Get().SetMode(eng::Adverts::Mode::Off);
  adapter_->receive(52);
  EXPECT_FALSE(eng::Adverts::Get().isShowing());
  eng::Adverts::Get().SetMode(eng::Adverts::Mode::On);
  adapter_->receive(52);
  ASSERT_TRUE(eng::Adverts::Get().isShowing());
  // The reward is a message of its own: 52 opens the video, and 53 sets VideoComplete.
  adapter_->receive(53);
  EXPECT_TRUE(gm_->VideoComplete);
}

TEST_F(AdapterTest, MatchCodesReachTheFacadeAndDroppedCodesReachNothing) {
  // These three codes give "leave", "disconnect" and "connect" in that order, having passed
  // through PhotonManager to the recorder.
  adapter_->send(44);
  adapter_->send(84);
  adapter_->send(15, "Me,1,1,1,1-1,0,1,2,3,4,1,1,1,1,1");
  EXPECT_EQ(rec_->asked, (std::vector<std::string>{"leave", "disconnect", "connect"}));
  rec_->asked.clear();
  adapter_->send(MESSAGE::ANALYTICS_SCREEN, std::string("Lobby"));
  adapter_->send(60, "x");
  // Code 70 fills QueueData when it is received, as the next test shows, but sending it leaves the
  // queue empty.
  adapter_->send(70, "62|1");
  adapter_->send(13);
  EXPECT_TRUE(rec_->asked.empty());
  EXPECT_TRUE(gm_->QueueData.empty());
}

TEST_F(AdapterTest, TheBridgeTextsSplitAtTheBarAndBadCodesRouteNothing) {
  // Only the first bar separates code from data: "70|62|3" becomes code 70 with "62|3", which
  // keeps its own bar.
  adapter_->receiveString("70|62|3");
  ASSERT_EQ(gm_->QueueData.size(), 1u);
  EXPECT_EQ(gm_->QueueData.front(), "62|3");
  adapter_->receiveString("55|CONNECTED");
  adapter_->receiveString("x7|1");
  // The whole text has to be a number. "7a" starts with a digit but is not read as 7, and like the
  // two lines above it leaves the queue at one entry.
  adapter_->receive(std::string("7a"));
  EXPECT_EQ(gm_->QueueData.size(), 1u);
  // With the code given as a separate argument the text isn't split, so the bar after "Map" stays
  // in the stored data.
  adapter_->receive(80, "Map|1-1#a#b");
  EXPECT_EQ(gm_->ContinueRequestData, "Map|1-1#a#b");
  adapter_->receiveString("81|Peer,1,1");
  EXPECT_EQ(gm_->EnemyData, "Peer,1,1");
}

}  // namespace
