// Whole-flow PvP: the "Pvp" scene from the loading scene to the result popup against the computer
// opponent, a match against a second player over the in-process room (the handshake, the game
// messages both ways, a give-up), and the rejoin through the loading scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "battle/board/Board.h"
#include "battle/board/Player.h"
#include "battle/pvp/AiSystem.h"
#include "battle/pvp/PvpMessage.h"
#include "battle/pvp/PvpMessageHandler.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "online/VZ/MatchLoopback.h"
#include "online/VZ/PhotonManager.h"
#include "tests/battle/FlowTestFixture.h"
#include "turrets/TurretBase.h"

namespace flowtest {

namespace {

// Rating 3500 is rank 10: an equal-rank win gains 70, a loss costs 14.
constexpr int kRating = 3500;

// The second player of the room, played by the test on seat 1.
struct Peer {
  std::shared_ptr<VZ::MatchLoopback> room = VZ::MatchLoopback::Create();
  std::vector<std::string> got;

  Peer() {
    room->seat(1).onEvent = [this](uint8_t code, const std::string& data) {
      if (code == VZ::PhotonManager::DATA) got.push_back(data);
    };
  }
  void Pump() { room->seat(1).Service(); }
  void Send(const std::string& text) { room->seat(1).Send(VZ::PhotonManager::DATA, text, true); }
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        got.begin(), got.end(), [&](const std::string& t) { return t == prefix || t.rfind(prefix + "|", 0) == 0; }));
  }
};

int MaxMergeLevel(Board* b) {
  int m = 0;
  for (BoardTurret* t : b->GetTurrets()) m = std::max(m, t->mergeLevel);
  return m;
}

}  // namespace

class FlowPvp : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // As the game's start-up binds them, onto the run's match facade.
    auto& l = GameLinks::Pvp();
    l.send = [](const std::string& t, bool r) {
      VZ::PhotonManager::Instance()->sendData(VZ::PhotonManager::DATA, t, r);
    };
    l.networkTime = [] { return VZ::PhotonManager::Instance()->GetPhotonNetworkTime(); };
    l.leaveRoom = [] { VZ::PhotonManager::Instance()->leaveRoom(); };
    l.disconnect = [] { VZ::PhotonManager::Instance()->disconnect(); };
    l.isConnect = [] { return VZ::PhotonManager::Instance()->isConnected(); };
    PlayerInfo* pi = PlayerInfo::Instance();
    pi->SetTutorialState(2);
    pi->set_Pvp_Rating(kRating);
    for (int s = 0; s < 4; ++s) pi->SaveBattleBoxSlots(s, -1);
    GameManager* gm = GameManager::Instance();
    gm->QueueData.clear();
    gm->isPvpContinue = gm->isRejoinComplete = gm->isRejoinFaild = gm->isPvpReady = false;
    gm->ContinueRequestData.clear();
    eng::PlayerPrefs::SetInt("CONET_CNT", 0);
  }
  void TearDown() override {
    VZ::PhotonManager::Instance()->SetTransport(nullptr);
    GameLinks::Pvp() = {};
    FlowTest::TearDown();
  }

  // Loads "Pvp" through the loading scene and returns its controller.
  Game* EnterPvp(Peer* peer) {
    GameManager::Instance()->NextSceneName = "Pvp";
    if (!LoadScene("Loading")) return nullptr;
    bool in = eng::Engine::Get().RunUntil(
        [&] {
          if (peer) peer->Pump();
          return ActiveScene() == "Pvp";
        },
        600);
    if (!in) return nullptr;
    // The controller sets the match up in its first frame.
    eng::Engine::Get().RunFrames(1);
    if (peer) peer->Pump();
    return Game::Instance();
  }

  // A human match against the peer: the peer's match data, not the host.
  Game* StartHumanMatch(Peer& peer) {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameManager::GameMode::Pvp;
    gm->AiMode = false;
    gm->PVP_Host = false;
    gm->PvpMyData();
    gm->EnemyData = "Rival,10,4242," + gm->PvpMaps[0] + ",10-2,0,1,2,3,4,1,1,1,1,1";
    VZ::PhotonManager::Instance()->SetTransport(peer.room->seatPtr(0));
    return EnterPvp(&peer);
  }

  // Runs frames with the peer answering the first 88 once, until both sides play.
  bool RunHandshake(Game* g, Peer& peer) {
    bool answered = false;
    return eng::Engine::Get().RunUntil(
        [&] {
          peer.Pump();
          if (!answered && peer.Count("88") > 0) {
            peer.Send("88|123.5");
            answered = true;
          }
          return g->mMyPlayer->isPlaying() && g->mEnemyPlayer->isPlaying();
        },
        60 * 6);
  }
};

TEST_F(FlowPvp, AMatchAgainstTheComputerPlaysToTheResultAndSettlesRatingBoxAndQuests) {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Pvp;
  gm->AiMode = true;
  gm->PVP_Host = true;
  gm->PvpMyData();
  gm->EnemyData = gm->PvpAiData();
  int q6 = pi->LoadClearQuest(6), q7 = pi->LoadClearQuest(7);
  int wins = pi->PvpWin(), losses = pi->PvpLose();
  Game* g = EnterPvp(nullptr);
  ASSERT_NE(g, nullptr);
  // Ready at once without a message; 1.5 times speed for the whole match; the computer plays the
  // opponent's side.
  EXPECT_TRUE(g->IsCheckReady);
  EXPECT_TRUE(gm->isPvpReady);
  EXPECT_FLOAT_EQ(g->timeScale, 1.5f);
  ASSERT_NE(g->m_AiSystem.get(), nullptr);
  EXPECT_EQ(g->m_AiSystem->m_Player.get(), g->mEnemyPlayer.get());
  EXPECT_EQ(g->mEnemyPlayer->Rank(), 10);
  EXPECT_EQ(Find("UI/HUD/PvpUi/EnemyPanel/Name")->GetComponent<eng::Text>()->text(), g->mEnemyPlayer->playerName());
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return g->mMyPlayer->isPlaying(); }, 90));
  EXPECT_TRUE(g->mEnemyPlayer->isPlaying());
  // A pause against the computer changes nothing but a drag.
  g->OnApplicationPause(true);
  EXPECT_FALSE(gm->isPvpContinue);
  EXPECT_EQ(ActiveScene(), "Pvp");

  int enemyMerge = 0;
  bool shown = eng::Engine::Get().RunUntil(
      [&] {
        if (g->mMyPlayer->isPlaying()) {
          Press("UI/HUD/PvpUi/ButtonRandom");
          auto ts = g->mMyBoard->GetTurrets();
          for (size_t i = 0; i < ts.size(); ++i)
            for (size_t j = i + 1; j < ts.size(); ++j)
              if (ts[i]->ID == ts[j]->ID && ts[i]->mergeLevel == ts[j]->mergeLevel && ts[i]->mergeLevel < 10) {
                g->mMyPlayer->TouchEnd(ts[i]->GetTileIndex(), ts[j]->GetTileIndex());
                i = ts.size();
                break;
              }
        }
        enemyMerge = std::max(enemyMerge, MaxMergeLevel(g->mEnemyBoard.get()));
        return PopupShown("ResultPvpPopup");
      },
      60 * 400);
  ASSERT_TRUE(shown);
  EXPECT_LE(enemyMerge, 10);
  EXPECT_TRUE(g->isGameEnd);
  EXPECT_FALSE(g->mMyPlayer->isPlaying());
  EXPECT_FALSE(g->mEnemyPlayer->isPlaying());
  bool win = g->pvpResult == 1;
  EXPECT_EQ(pi->Pvp_Rating(), kRating + (win ? 70 : -14));
  EXPECT_EQ(pi->LoadClearQuest(6), q6 + 1);
  EXPECT_EQ(pi->LoadClearQuest(7), q7 + (win ? 1 : 0));
  EXPECT_EQ(pi->PvpWin(), wins + (win ? 1 : 0));
  EXPECT_EQ(pi->PvpLose(), losses + (win ? 0 : 1));
  // A win puts a box into the first free slot; a loss none.
  EXPECT_EQ(pi->LoadBattleBoxSlots(0) >= 0, win);
  EXPECT_LT(pi->LoadBattleBoxSlots(1), 0);
  bool pvpPosted = false;
  for (auto& p : posted_)
    if (p.func == "PostToPvpLeaderboard")
      pvpPosted = !p.args.empty() && p.args[0] == std::to_string(pi->HighScorePvp());
  EXPECT_TRUE(pvpPosted);
  // A second result is refused.
  g->ResultPvp(win ? 2 : 1);
  EXPECT_EQ(pi->Pvp_Rating(), kRating + (win ? 70 : -14));
  ASSERT_TRUE(Press("UI/UIPopup/ResultPvpPopup/Panel/ButtonOk"));
  ASSERT_TRUE(RunUntilScene("Main", 400));
  EXPECT_EQ(gm->MainPageIndex, 3);
}

TEST_F(FlowPvp, TwoPlayersOverTheRoomShakeHandsReplayEachOtherAndAGiveUpWins) {
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  Peer peer;
  Game* g = StartHumanMatch(peer);
  ASSERT_NE(g, nullptr);
  // Not the host: both sides play the opponent's map and table.
  EXPECT_EQ(gm->PvpMobTable, "10-2");
  EXPECT_FALSE(g->IsCheckReady);
  ASSERT_TRUE(RunHandshake(g, peer));
  EXPECT_TRUE(gm->isPvpReady);
  // The start time is the room's clock + 5 at the first send, and the same in every 88.
  EXPECT_GE(g->mPhotonTime, 5.0f);
  EXPECT_EQ(peer.got.front(), "88|" + PvpMessage::Real(g->mPhotonTime));
  int readies = peer.Count("88");
  EXPECT_EQ(readies, 2) << "one 88 before the answer and one answer to the peer's 88";

  // The peer's summons replay on this device's copy of its side; a bad merge changes nothing.
  peer.Send("62");
  peer.Send("62");
  peer.Send("63|9|9|9|9|0");
  eng::Engine::Get().RunFrames(3);
  EXPECT_EQ(g->mEnemyBoard->GetTurrets().size(), 2u);
  EXPECT_EQ(g->pvpHandler()->refusedCount(), 1);
  int sp = g->mEnemyPlayer->sp();
  EXPECT_LT(sp, 300);
  // A kill corrects its SP; a leak of 2 takes two of its lives.
  peer.Send("66|0|450");
  peer.Send("67|1|2");
  eng::Engine::Get().RunFrames(3);
  EXPECT_EQ(g->mEnemyPlayer->sp(), 450);
  EXPECT_EQ(g->mEnemyPlayer->hp(), 1);

  // This device's own actions reach the peer.
  ASSERT_TRUE(Press("UI/HUD/PvpUi/ButtonRandom"));
  EXPECT_EQ(g->mMyBoard->GetTurrets().size(), 1u);
  ASSERT_TRUE(Press("UI/HUD/PvpUi/ButtonSpUp1"));
  EXPECT_EQ(g->mMyPlayer->turretSpLevels()[0], 2);
  eng::Engine::Get().RunUntil(
      [&] {
        peer.Pump();
        return peer.Count("77") > 0;
      },
      120);
  EXPECT_EQ(peer.Count("62"), 1);
  EXPECT_EQ(peer.Count("64"), 1);
  auto summon = std::find(peer.got.begin(), peer.got.end(), "62");
  ASSERT_NE(summon, peer.got.end());
  ASSERT_NE(summon + 1, peer.got.end());
  EXPECT_EQ(*(summon + 1), "64|0") << "in the order they were made";
  EXPECT_GT(peer.Count("77"), 0) << "the monster sync goes out unreliably";

  // The peer gives up: this device wins, once.
  int q7 = pi->LoadClearQuest(7);
  peer.Send("71");
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return PopupShown("ResultPvpPopup"); }, 30));
  EXPECT_EQ(g->pvpResult, 1);
  EXPECT_EQ(pi->Pvp_Rating(), kRating + 70);
  EXPECT_EQ(pi->LoadClearQuest(7), q7 + 1);
  EXPECT_GE(pi->LoadBattleBoxSlots(0), 0);
  EXPECT_GT(pi->LoadBattleBoxTime(0), 0);
  peer.Send("71");
  peer.Send("88|1.0");
  eng::Engine::Get().RunFrames(3);
  peer.Pump();
  EXPECT_EQ(pi->Pvp_Rating(), kRating + 70);
  EXPECT_EQ(peer.Count("88"), readies) << "a ready device does not answer 88";
  // Leaving through the result leaves the room.
  ASSERT_TRUE(Press("UI/UIPopup/ResultPvpPopup/Panel/ButtonOk"));
  EXPECT_FALSE(peer.room->seat(0).IsMatching());
  ASSERT_TRUE(RunUntilScene("Main", 400));
}

TEST_F(FlowPvp, AnOpponentWhoNeverAnswersTheHandshakeSendsThePlayerBackToTheLobby) {
  Peer peer;
  Game* g = StartHumanMatch(peer);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(eng::Engine::Get().RunUntil(
      [&] {
        peer.Pump();
        return ActiveScene() != "Pvp";
      },
      60 * 7));
  EXPECT_GE(peer.Count("88"), 8);
  EXPECT_FALSE(peer.room->seat(0).IsMatching());
  ASSERT_TRUE(RunUntilScene("Main", 400));
}

TEST_F(FlowPvp, APausedPlayerRejoinsThroughTheLoadingSceneWithBothSidesSwapped) {
  GameManager* gm = GameManager::Instance();
  Peer peer;
  Game* g = StartHumanMatch(peer);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(RunHandshake(g, peer));
  peer.Send("62");
  eng::Engine::Get().RunFrames(2);
  ASSERT_TRUE(Press("UI/HUD/PvpUi/ButtonRandom"));
  ASSERT_TRUE(Press("UI/HUD/PvpUi/ButtonRandom"));
  // What the staying device would push: its own view of the match.
  g->StopContinueGame();
  EXPECT_FALSE(g->mMyPlayer->isPlaying());
  std::string snapshot = g->GetContinuData();
  std::string myName = g->mMyPlayer->playerName();
  g->PlayContinueGame();

  eng::Handle<Game> before(g);
  g->OnApplicationPause(true);
  EXPECT_FALSE(peer.room->seat(0).IsConnectedToMaster());
  EXPECT_TRUE(gm->isPvpContinue);
  ASSERT_TRUE(RunUntilScene("Loading", 10));
  // The match client comes back into a room and receives the snapshot.
  Peer again;
  VZ::PhotonManager::Instance()->SetTransport(again.room->seatPtr(0));
  gm->ContinueRequestData = snapshot;
  gm->PvpPlayPhotonTime = 42.5f;
  gm->isRejoinComplete = true;
  ASSERT_TRUE(eng::Engine::Get().RunUntil(
      [&] {
        again.Pump();
        return ActiveScene() == "Pvp";
      },
      600));
  eng::Engine::Get().RunFrames(1);
  Game* r = Game::Instance();
  ASSERT_NE(r, nullptr);
  // A new controller came with the new scene (its memory may reuse the old one's address).
  ASSERT_FALSE(before);
  eng::Engine::Get().RunFrames(2);
  again.Pump();
  // The writer's opponent is this device's own side; both play at once, without a ready phase.
  EXPECT_EQ(r->mMyPlayer->playerName(), "Rival");
  EXPECT_EQ(r->mEnemyPlayer->playerName(), myName);
  EXPECT_EQ(r->mMyBoard->GetTurrets().size(), 1u);
  EXPECT_EQ(r->mEnemyBoard->GetTurrets().size(), 2u);
  EXPECT_TRUE(r->mMyPlayer->isPlaying());
  EXPECT_TRUE(r->mEnemyPlayer->isPlaying());
  EXPECT_FLOAT_EQ(r->mPhotonTime, 42.5f);
  EXPECT_FLOAT_EQ(r->mMyPlayer->serverTime, 42.5f);
  EXPECT_EQ(again.Count("87"), 1);
  EXPECT_EQ(again.Count("88"), 0);
  EXPECT_FALSE(gm->isPvpContinue) << "the snapshot is used once";
  // The staying device's side of the rejoin: the 87 releases its reconnect wait.
  gm->isRejoinComplete = false;
  again.Send("87");
  eng::Engine::Get().RunFrames(2);
  EXPECT_TRUE(gm->isRejoinComplete);
}

TEST_F(FlowPvp, ARejoinThatIsRefusedOrNeverCompletesEndsInTheLobby) {
  GameManager* gm = GameManager::Instance();
  struct Case {
    const char* name;
    std::string snapshot;
    bool complete;
  };
  const Case cases[] = {
      {"not three parts", "1|1-1#nothing", true},
      {"a map outside the list", "../Secret|1-1#a|1@b#c|1@d", true},
      {"unreadable sides", gm->PvpMaps[0] + "|1-1#Rival|x@y#Me|z@w", true},
      {"no snapshot within 5 s", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Peer peer;
    VZ::PhotonManager::Instance()->SetTransport(peer.room->seatPtr(0));
    gm->gameMode = GameManager::GameMode::Pvp;
    gm->AiMode = false;
    gm->isPvpContinue = true;
    gm->ContinueRequestData = c.snapshot;
    gm->isRejoinComplete = c.complete;
    gm->NextSceneName = "Pvp";
    eng::PlayerPrefs::SetInt("CONET_CNT", 0);
    ASSERT_TRUE(LoadScene("Loading"));
    bool sawPvp = false;
    ASSERT_TRUE(eng::Engine::Get().RunUntil(
        [&] {
          sawPvp |= ActiveScene() == "Pvp";
          return ActiveScene() == "Main";
        },
        60 * 8));
    // A rejoin that never completed must not start a match from the old match data.
    EXPECT_EQ(sawPvp, c.complete);
    EXPECT_FALSE(gm->isPvpContinue);
    EXPECT_EQ(peer.Count("87"), 0);
    if (c.complete) {
      EXPECT_FALSE(peer.room->seat(0).IsMatching()) << "a refused snapshot leaves the room";
    }
  }
}

}  // namespace flowtest
