// The match facade and its relay client against a real relay on 127.0.0.1, with the other player
// scripted at the wire: the handshake with its re-roll on a tie, the computer opponent when nobody comes,
// the rejoin by name with the snapshot stream, the staying side's refusal, and an unreachable relay.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "online/PhotonContinue.h"
#include "online/VZ/PhotonClient.h"
#include "online/VZ/PhotonManager.h"
#include "server/backend/Backend.h"
#include "server/backend/SqliteStorage.h"
#include "server/relay/RelayServer.h"
#include "tests/online/OnlineFixture.h"
#include "tests/server/RelayScriptedClient.h"

namespace {

using relay_test::Frame;
using relay_test::Op;
using relay_test::ScriptedClient;
using relay_test::Writer;
using std::chrono::milliseconds;

const std::string kPeerData = "Peer,5,12345,Map_3,5-2,1,2,3,4,5,1,1,1,1,1";

class PhotonMatch : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    gm_ = eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
    backend::BackendConfig bc;
    bc.dataDir = TitleDataDir();
    bc.log = [](const std::string&) {};
    backend_ = std::make_shared<backend::Backend>(
        std::make_shared<backend::SqliteStorage>((dataDir_ / "relay-backend.db").string()),
        std::make_shared<backend::SystemClock>(), bc);
    relay::RelayConfig rc;
    rc.log = [](const std::string&) {};
    relay_ = std::make_unique<relay::RelayServer>(rc, relay::TicketChecker::InProcess(backend_));
    std::string error;
    ASSERT_TRUE(relay_->Start(&error)) << error;
    auto& s = VZ::PhotonClient::settings();
    saved_ = s;
    s.host = "127.0.0.1";
    s.port = relay_->port();
    std::string mine = Ticket("me");
    s.ticket = [mine] { return mine; };
    s.channel = [] { return 2; };
    client_ = std::make_shared<VZ::PhotonClient>();
    VZ::PhotonManager::Instance()->SetTransport(client_);
  }
  void TearDown() override {
    if (VZ::PhotonManager* p = VZ::PhotonManager::Instance()) p->SetTransport(nullptr);
    client_.reset();
    VZ::PhotonClient::settings() = saved_;
    relay_->Stop();
    OnlineTest::TearDown();
  }

  std::string Ticket(const std::string& who) {
    backend::Request r;
    r.api = backend::api::kSignIn;
    r.body = {{"account", who}, {"secret", "a-long-enough-secret-of-" + who}, {"create", true}};
    return backend_->Handle(r).body.value("ticket", "");
  }

  // The other player, at the wire, through hello and the master.
  std::unique_ptr<ScriptedClient> Peer(const std::string& who) {
    auto c = std::make_unique<ScriptedClient>(relay_->port());
    c->Send(std::move(Writer(Op::Hello)
                          .Text(VZ::PhotonClient::settings().appId)
                          .Text(VZ::PhotonClient::settings().appVersion)
                          .Text("usr9")
                          .Text(Ticket(who))));
    EXPECT_TRUE(c->Expect(Op::RegionList));
    c->Send(std::move(Writer(Op::ConnectMaster).Text("local")));
    EXPECT_TRUE(c->Expect(Op::ConnectedToMaster));
    return c;
  }
  static void Raise(ScriptedClient& c, uint8_t code, const std::string& payload) {
    c.Send(std::move(Writer(Op::RaiseEvent).U8(code).U8(1).Blob(payload)));
  }
  // Runs frames while handing every frame the peer hears to `hear`, until done() or the real-time limit.
  bool Play(ScriptedClient& peer, const std::function<void(const Frame&)>& hear, const std::function<bool()>& done,
            double seconds = 20) {
    return RunUntil(
        [&] {
          while (auto f = peer.Next(milliseconds(0))) hear(*f);
          return done();
        },
        seconds);
  }
  static std::pair<uint8_t, std::string> EventOf(const Frame& f) {
    auto r = f.reader();
    uint8_t code = r.U8();
    r.I32();
    return {code, r.Blob()};
  }
  bool Joined() { return !eng::PlayerPrefs::GetString("RoomName", "").empty(); }

  GameManager* gm_ = nullptr;
  std::shared_ptr<backend::Backend> backend_;
  std::unique_ptr<relay::RelayServer> relay_;
  std::shared_ptr<VZ::PhotonClient> client_;
  VZ::PhotonClient::Settings saved_;
};

TEST_F(PhotonMatch, APlayerAloneFallsBackToTheComputerAboutTwelveSecondsAfterJoining) {
  VZ::PhotonManager::Instance()->connect("Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
  ASSERT_TRUE(RunUntil([&] { return Joined(); }));
  double joinedAt = eng::Time::timeAsDouble();
  EXPECT_TRUE(gm_->PVP_Host) << "the first player creates the room";
  ASSERT_TRUE(RunUntil([&] { return gm_->isReadyForStart; }, 30));
  double waited = eng::Time::timeAsDouble() - joinedAt;
  EXPECT_NEAR(waited, 12.1, 0.2);
  EXPECT_TRUE(gm_->AiMode);
  EXPECT_FALSE(gm_->EnemyData.empty());
  EXPECT_EQ(eng::PlayerPrefs::GetString("RoomName", "x"), "");
  // The room was left: a newcomer finds nothing to join.
  ASSERT_TRUE(RunUntil([&] { return relay_->stats().rooms == 0; }));
}

TEST_F(PhotonMatch, TwoPlayersShakeHandsAndReRollOnATie) {
  for (bool tieFirst : {false, true}) {
    SCOPED_TRACE(tieFirst ? "tie first" : "no tie");
    gm_->isReadyForStart = false;
    gm_->AiMode = false;
    gm_->EnemyData.clear();
    VZ::PhotonManager::Instance()->connect("Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
    ASSERT_TRUE(RunUntil([&] { return Joined(); }));
    auto peer = Peer(tieFirst ? "tie-peer" : "peer");
    peer->Send(std::move(Writer(Op::JoinRandom).I32(2).U8(2)));
    int mySynchros = 0;
    bool ready = false;
    Play(
        *peer,
        [&](const Frame& f) {
          if (f.op == Op::Joined) Raise(*peer, 8, std::string(1, char(8)));
          if (f.op != Op::Event) return;
          auto [code, payload] = EventOf(f);
          if (code == 0) {
            ++mySynchros;
            ASSERT_GE(payload.size(), 4u);
            EXPECT_EQ(payload.substr(4), "Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
            // A tie copies the facade's own roll; otherwise one byte differs.
            std::string roll = payload.substr(0, 4);
            if (!(tieFirst && mySynchros == 1)) roll[0] = static_cast<char>((roll[0] + 1) % 128);
            Raise(*peer, 0, roll + kPeerData);
          }
          if (code == 6) {
            Raise(*peer, 6, std::string(1, char(6)));
            ready = true;
          }
        },
        [&] { return gm_->isReadyForStart; });
    ASSERT_TRUE(gm_->isReadyForStart);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(gm_->AiMode);
    EXPECT_EQ(gm_->EnemyData, kPeerData);
    EXPECT_EQ(mySynchros, tieFirst ? 2 : 1);
    EXPECT_TRUE(gm_->PVP_Host);
    EXPECT_TRUE(VZ::PhotonManager::Instance()->isMatching());
    // The made match is hidden from random joins.
    auto third = Peer(tieFirst ? "third-tie" : "third");
    RunUntil([] { return false; }, 0.2);
    third->Send(std::move(Writer(Op::JoinRandom).I32(2).U8(2)));
    EXPECT_TRUE(third->Expect(Op::JoinRandomFailed));
    VZ::PhotonManager::Instance()->leaveRoom();
    ASSERT_TRUE(RunUntil([&] { return !VZ::PhotonManager::Instance()->isConnected(); }));
  }
}

TEST_F(PhotonMatch, ARejoinGetsTheSnapshotOrTheRefusalFromTheStayingPlayer) {
  const std::string snapshot = "Map_1|1-1#side-a@board-a#side-b@board-b";
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "pushed");
    gm_->isRejoinComplete = gm_->isRejoinFaild = false;
    gm_->ContinueRequestData.clear();
    // The peer made the room; this device joined it, then paused and dropped out.
    auto peer = Peer(refused ? "stay-r" : "stay");
    peer->Send(std::move(Writer(Op::CreateRoom).I32(2).U8(2)));
    ASSERT_TRUE(peer->Expect(Op::Joined));
    VZ::PhotonManager::Instance()->connect("Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
    ASSERT_TRUE(Play(
        *peer, [](const Frame&) {}, [&] { return VZ::PhotonManager::Instance()->isMatching(); }));
    VZ::PhotonManager::Instance()->disconnect();
    ASSERT_TRUE(peer->Expect(Op::PlayerLeft));

    VZ::PhotonManager::Instance()->continueConnect();
    std::vector<std::string> pushes = {"1", refused ? " " : snapshot};
    bool asked = false;
    Play(
        *peer,
        [&](const Frame& f) {
          if (f.op != Op::Event) return;
          auto [code, payload] = EventOf(f);
          if (code == 9) {
            asked = true;
            for (auto& p : pushes) Raise(*peer, 10, p);
          }
        },
        [&] { return gm_->isRejoinComplete || gm_->isRejoinFaild; });
    EXPECT_TRUE(asked);
    if (refused) {
      EXPECT_TRUE(gm_->isRejoinFaild);
      EXPECT_FALSE(gm_->isRejoinComplete);
      EXPECT_TRUE(gm_->ContinueRequestData.empty());
    } else {
      EXPECT_TRUE(gm_->isRejoinComplete);
      EXPECT_EQ(gm_->ContinueRequestData, snapshot);
    }
    VZ::PhotonManager::Instance()->disconnect();
  }
}

TEST_F(PhotonMatch, TheStayingDeviceWithNoBattleRefusesARejoinOneTextAtATime) {
  auto peer = Peer("returner");
  VZ::PhotonManager::Instance()->connect("Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
  ASSERT_TRUE(RunUntil([&] { return Joined(); }));
  peer->Send(std::move(Writer(Op::JoinRandom).I32(2).U8(2)));
  ASSERT_TRUE(peer->Expect(Op::Joined));
  double asked = eng::Time::timeAsDouble();
  Raise(*peer, 9, std::string(1, char(9)));
  std::vector<std::pair<std::string, double>> got;
  Play(
      *peer,
      [&](const Frame& f) {
        if (f.op != Op::Event) return;
        auto [code, payload] = EventOf(f);
        if (code == 10) got.emplace_back(payload, eng::Time::timeAsDouble());
      },
      [&] { return got.size() >= 2; }, 10);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, "1");
  EXPECT_EQ(got[1].first, " ") << "the refusal, which the returning side reads as empty";
  // The refusal leaves 0.1 s after the count, so it cannot arrive sooner than that after the ask; on a busy
  // machine both may be read in one frame, so only the lower bound is exact.
  EXPECT_GE(got[1].second - asked, 0.1 - 1e-6);
  EXPECT_LT(got[1].second - got[0].second, 1.0);
}

TEST_F(PhotonMatch, AnUnreachableRelayGivesTheComputerOpponentAtOnce) {
  VZ::PhotonClient::settings().port = 1;  // nothing listens there
  client_ = std::make_shared<VZ::PhotonClient>();
  VZ::PhotonManager::Instance()->SetTransport(client_);
  VZ::PhotonManager::Instance()->connect("Me,1,1,Map_1,1-1,0,1,2,3,4,1,1,1,1,1");
  double started = eng::Time::timeAsDouble();
  ASSERT_TRUE(RunUntil([&] { return gm_->isReadyForStart; }, 10));
  EXPECT_TRUE(gm_->AiMode);
  EXPECT_LT(eng::Time::timeAsDouble() - started, 5.0);
}

}  // namespace
