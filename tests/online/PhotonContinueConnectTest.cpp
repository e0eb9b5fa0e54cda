// The match facade's rejoin after an interruption: it asks the connection to rejoin the stored room, and
// reports a failed rejoin at once when there is nothing to rejoin or nothing that can.
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/VZ/PhotonManager.h"
#include "tests/online/OnlineFixture.h"

namespace {

// A connection that knows nothing of rejoining.
class PlainConnection : public VZ::MatchTransport {
 public:
  bool IsConnectedToMaster() const override { return false; }
  bool IsMatching() const override { return false; }
  void Send(uint8_t, const std::string&, bool) override {}
  void Service() override {}
  double NetworkTime() const override { return 0; }
  void LeaveRoom() override {}
  void Disconnect() override {}
};

class Connection : public PlainConnection {
 public:
  explicit Connection(bool canRejoin) : canRejoin_(canRejoin) {}
  bool Rejoin(const std::string& roomName) override {
    asked.push_back(roomName);
    return canRejoin_;
  }
  std::vector<std::string> asked;

 private:
  bool canRejoin_;
};

class PhotonContinueConnect : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  void TearDown() override {
    if (VZ::PhotonManager* p = VZ::PhotonManager::Instance()) p->SetTransport(nullptr);
    OnlineTest::TearDown();
  }
  GameManager* gm_ = nullptr;
};

TEST_F(PhotonContinueConnect, WithNoStoredRoomTheRejoinFailsAtOnceAndNothingConnects) {
  auto c = std::make_shared<Connection>(true);
  VZ::PhotonManager::Instance()->SetTransport(c);
  eng::PlayerPrefs::SetString("RoomName", "");
  VZ::PhotonManager::Instance()->continueConnect();
  EXPECT_TRUE(gm_->isRejoinFaild);
  EXPECT_TRUE(c->asked.empty());
}

TEST_F(PhotonContinueConnect, TheStoredRoomIsAskedForAndItsOutcomeIsLeftToTheConnection) {
  auto c = std::make_shared<Connection>(true);
  VZ::PhotonManager::Instance()->SetTransport(c);
  eng::PlayerPrefs::SetString("RoomName", "room-42");
  VZ::PhotonManager::Instance()->continueConnect();
  EXPECT_EQ(c->asked, std::vector<std::string>{"room-42"});
  EXPECT_FALSE(gm_->isRejoinFaild);
  EXPECT_FALSE(gm_->isRejoinComplete);
}

TEST_F(PhotonContinueConnect, ARoomNoConnectionCanRejoinFailsAtOnce) {
  eng::PlayerPrefs::SetString("RoomName", "room-42");
  VZ::PhotonManager::Instance()->continueConnect();
  EXPECT_TRUE(gm_->isRejoinFaild);
  gm_->isRejoinFaild = false;
  VZ::PhotonManager::Instance()->SetTransport(std::make_shared<PlainConnection>());
  VZ::PhotonManager::Instance()->continueConnect();
  EXPECT_TRUE(gm_->isRejoinFaild);
}

}  // namespace
