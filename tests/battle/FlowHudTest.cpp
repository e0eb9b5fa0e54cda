// The battle HUD in the real scenes: the PvP emoticons from the picker to both bubbles, the
// HUD-owned flashes, and the HUD kept clear of the boards it lies over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Game.h"
#include "battle/GameLinks.h"
#include "battle/board/Board.h"
#include "battle/board/BoardView.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_BatteryOff.h"
#include "battle/effects/Wk_SpLevelUp.h"
#include "battle/hud/EmoticonSendBox.h"
#include "battle/hud/EmoticonView.h"
#include "battle/hud/IngameUi.h"
#include "battle/hud/PvpUi.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/app/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "online/VZ/MatchLoopback.h"
#include "online/VZ/PhotonManager.h"
#include "tests/battle/FlowTestFixture.h"

namespace flowtest {

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
// 10 and one starting at x = 10 are apart.
struct Box {
  float l, b, r, t;
  bool Overlaps(const Box& o) const { return l < o.r && o.l < r && b < o.t && o.b < t; }
};

// Starts from the first corner and widens over the others, so the result is an upright box
// whatever the order of the corners, even under a rotated or mirrored transform.
Box WorldBox(eng::RectTransform& rt) {
  auto c = rt.GetWorldCorners();
  Box x{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) {
    x.l = std::min(x.l, p.x), x.r = std::max(x.r, p.x);
    x.b = std::min(x.b, p.y), x.t = std::max(x.t, p.y);
  }
  return x;
}

// The whole grid of a board, every cell of every map, as drawn (cells are one tile wide).
Box GridBox(Board& board) {
  // Two opposite corner tiles are enough to span the grid. If either is missing, the result is a
  // box of no size at the origin.
  Tile* a = board.GetTile(0, 0);
  Tile* e = board.GetTile(board._lenX - 1, board._lenY - 1);
  if (!a || !e) return {0, 0, 0, 0};
  // A tile reaches 60 units from its centre in its own space. Each corner tile gives its outward
  // corner, and going through the transform takes in the board's scale and position. The min and
  // max below keep the box valid whichever way the axes run on screen.
  eng::Vector3 p0 = a->transform().TransformPoint({-60, 60, 0});
  eng::Vector3 p1 = e->transform().TransformPoint({60, -60, 0});
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
}

// Every visible HUD picture or text that lies on a board's grid, by path.
std::vector<std::string> HudOverBoards(eng::GameObject* hud, Game& g) {
  std::vector<Box> grids;
  for (Board* b : {g.mMyBoard.get(), g.mEnemyBoard.get()})
    if (b) grids.push_back(GridBox(*b));
  std::vector<std::string> hits;
  // An explicit stack walks the tree. Children are pushed before the object itself is judged, so a
  // container without a picture still has its contents checked.
  std::vector<eng::GameObject*> stack{hud};
  while (!stack.empty()) {
    eng::GameObject* go = stack.back();
    stack.pop_back();
    // Leaving here, before the children are pushed, drops the whole hidden subtree.
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->children()) stack.push_back(c.get());
    auto* gr = go->GetComponent<eng::Graphic>();
    auto* rt = eng::RectTransform::Of(go);
    if (!gr || !gr->enabled() || !rt) continue;
    Box x = WorldBox(*rt);
    // Folded panels (a closed bubble) draw nothing.
    if (x.r - x.l < 1 || x.t - x.b < 1) continue;
    // An object lying on both grids is listed twice. The tests only ask whether the list is empty
    // and print it on failure.
    for (const Box& grid : grids)
      if (x.Overlaps(grid)) hits.push_back(go->Path());
  }
  return hits;
}

}  // namespace

// Prepares each test for a fresh PvP match: the game's outgoing links lead to the match manager,
// and rejoin state is cleared. The helpers then load the scene and drive the picker; they return
// null when a step fails, so callers assert on the result.
class FlowHud : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    auto& l = GameLinks::Pvp();
    // Messages go out under the DATA code, the one the listening peer in the room test filters
    // for.
    l.send = [](const std::string& t, bool r) {
      VZ::PhotonManager::Instance()->sendData(VZ::PhotonManager::DATA, t, r);
    };
    l.networkTime = [] { return VZ::PhotonManager::Instance()->GetPhotonNetworkTime(); };
    l.leaveRoom = [] { VZ::PhotonManager::Instance()->leaveRoom(); };
    l.disconnect = [] { VZ::PhotonManager::Instance()->disconnect(); };
    l.isConnect = [] { return VZ::PhotonManager::Instance()->isConnected(); };
    PlayerInfo::Instance()->SetTutorialState(2);
    GameManager* gm = GameManager::Instance();
    // The game manager is shared between tests, so rejoin flags or a snapshot left by an earlier
    // one could turn a new match into a continued one.
    gm->QueueData.clear();
    gm->isPvpContinue = gm->isRejoinComplete = gm->isRejoinFaild = gm->isPvpReady = false;
    gm->ContinueRequestData.clear();
  }
  void TearDown() override {
    // The transport and the links outlive a test body, while a test may have bound a send function
    // that refers to its own local vector. Both are dropped before the base class tears down.
    VZ::PhotonManager::Instance()->SetTransport(nullptr);
    GameLinks::Pvp() = {};
    FlowTest::TearDown();
  }

  // The mode and both players' match data must be set before this call. The pump runs at every
  // poll, so that a peer in the room keeps being serviced while the scenes load; an empty function
  // skips it.
  Game* EnterPvp(const std::function<void()>& pump) {
    GameManager::Instance()->NextSceneName = "Pvp";
    if (!LoadScene("Loading")) return nullptr;
    bool in = eng::Engine::Get().RunUntil(
        [&] {
          if (pump) pump();
          return ActiveScene() == "Pvp";
        },
        600);
    if (!in) return nullptr;
    // The controller sets the match up in its first frame, so it is not handed out before that
    // frame has run.
    eng::Engine::Get().RunFrames(1);
    return Game::Instance();
  }

  Game* EnterPvpAgainstTheComputer() {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameManager::GameMode::Pvp;
    gm->AiMode = true;
    gm->PVP_Host = true;
    gm->PvpMyData();
    gm->EnemyData = gm->PvpAiData();
    return EnterPvp({});
  }

  PvpUi* Hud() {
    eng::GameObject* go = Find("UI/HUD/PvpUi");
    return go ? go->GetComponent<PvpUi>() : nullptr;
  }

  // Opens the picker with the HUD's button and waits until it has unfolded.
  EmoticonSendBox* OpenPicker(PvpUi& ui) {
    EmoticonSendBox* box = ui.SendBoxEmoticon.get();
    if (!box || !Press("UI/HUD/PvpUi/ButtonEmoticon")) return nullptr;
    // The open flag and the active object must be there right after the press, while the unfolding
    // itself takes several frames.
    if (!box->isOpen || !box->gameObject()->activeInHierarchy()) return nullptr;
    eng::Engine::Get().RunUntil([&] { return box->transform().localScale->y >= 1; }, 120);
    return box;
  }
};

TEST_F(FlowHud, AgainstTheComputerTheChosenEmoticonShowsInTheOwnBubbleAndThePickerFolds) {
  std::vector<std::string> sent;
  // Replaces the link bound in SetUp, so anything the HUD sends is recorded here instead of
  // reaching the match manager.
  GameLinks::Pvp().send = [&](const std::string& t, bool) { sent.push_back(t); };
  Game* g = EnterPvpAgainstTheComputer();
  ASSERT_NE(g, nullptr);
  PvpUi* ui = Hud();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->myEmotView.get(), nullptr);
  ASSERT_NE(ui->EnemyEmotView.get(), nullptr);
  EXPECT_FALSE(ui->SendBoxEmoticon->gameObject()->activeSelf()) << "the picker starts hidden";
  EXPECT_FLOAT_EQ(ui->myEmotView->transform().localScale->y, 0) << "the bubbles start flat";

  EmoticonSendBox* box = OpenPicker(*ui);
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->transform().localScale->y, 1);
  ASSERT_TRUE(Press("UI/HUD/PvpUi/EmoticonBox/Emoticon3"));
  EXPECT_FALSE(box->isOpen);
  EmoticonView* mine = ui->myEmotView.get();
  // The buttons are numbered from 1 and the pictures from 0, so Emoticon3 shows index 2.
  EXPECT_EQ(mine->shownIndex(), 2);
  EXPECT_TRUE(mine->isShowing());
  EXPECT_EQ(mine->_imgIcon->sprite, mine->_sprEmoticons[2]);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return mine->transform().localScale->y >= 1; }, 60));
  EXPECT_FALSE(box->gameObject()->activeSelf()) << "the picker has folded away and hidden";
  // An index of -1 means that the bubble has not shown anything yet.
  EXPECT_EQ(ui->EnemyEmotView->shownIndex(), -1);
  // The computer is no peer: nothing is sent into a room.
  EXPECT_TRUE(sent.empty());
  // The bubble closes by itself; the close button of a reopened picker only closes it.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return !mine->isShowing(); }, 60 * 5));
  EXPECT_FLOAT_EQ(mine->transform().localScale->y, 0);
  box = OpenPicker(*ui);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Press("UI/HUD/PvpUi/EmoticonBox/Close"));
  eng::Engine::Get().RunFrames(60);
  EXPECT_FALSE(box->gameObject()->activeSelf());
  // Showing again here would mean that the close button had been taken for a choice.
  EXPECT_FALSE(mine->isShowing());
}

TEST_F(FlowHud, OverTheRoomTheEmoticonGoesOutAndThePeersShowsInTheOpponentsBubble) {
  auto room = VZ::MatchLoopback::Create();
  std::vector<std::string> got;
  // The test plays the second player on seat 1 and keeps only game data; other event codes are
  // ignored.
  room->seat(1).onEvent = [&](uint8_t code, const std::string& data) {
    if (code == VZ::PhotonManager::DATA) got.push_back(data);
  };
  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Pvp;
  gm->AiMode = false;
  gm->PVP_Host = false;
  gm->PvpMyData();
  // The fourth and fifth fields are the opponent's map and monster table. They are what the match
  // is played on, since this device is not the host.
  gm->EnemyData = "Rival,10,4242," + gm->PvpMaps[0] + ",10-2,0,1,2,3,4,1,1,1,1,1";
  VZ::PhotonManager::Instance()->SetTransport(room->seatPtr(0));
  Game* g = EnterPvp([&] { room->seat(1).Service(); });
  ASSERT_NE(g, nullptr);
  PvpUi* ui = Hud();
  ASSERT_NE(ui, nullptr);

  EmoticonSendBox* box = OpenPicker(*ui);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Press("UI/HUD/PvpUi/EmoticonBox/Emoticon8"));
  // Messages reach the peer's handler only while its seat is serviced, so this has to come before
  // the count.
  room->seat(1).Service();
  // The room also carries other match messages, so the exact text is counted: Emoticon8 must go
  // out as index 7, and just once.
  EXPECT_EQ(std::count(got.begin(), got.end(), "68|7"), 1);
  EXPECT_EQ(ui->myEmotView->shownIndex(), 7);

  // The peer's emoticons: a known one shows over its side, one without a picture shows nothing.
  room->seat(1).Send(VZ::PhotonManager::DATA, "68|4", true);
  // The game's own side takes in messages as frames run, so a few must pass before the bubble is
  // checked.
  eng::Engine::Get().RunFrames(3);
  EmoticonView* theirs = ui->EnemyEmotView.get();
  EXPECT_EQ(theirs->shownIndex(), 4);
  EXPECT_EQ(theirs->_imgIcon->sprite, theirs->_sprEmoticons[4]);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return theirs->transform().localScale->y >= 1; }, 60));
  room->seat(1).Send(VZ::PhotonManager::DATA, "68|8", true);
  eng::Engine::Get().RunFrames(3);
  // The index without a picture is dropped, so the bubble keeps the last valid one.
  EXPECT_EQ(theirs->shownIndex(), 4);
  EXPECT_EQ(ui->myEmotView->shownIndex(), 7) << "the peer's emoticon never lands in the own bubble";
}

TEST_F(FlowHud, TheSpLevelAndLifeFlashesPlayOverTheirSlotsAndStop) {
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  IngameUi* ui = g->mIngameUi.get();
  ASSERT_NE(ui, nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_NE(ui->wk_SpLevelUps[i].get(), nullptr) << "slot " << i;
  for (int i = 0; i < 3; ++i) ASSERT_NE(ui->wk_BatteryOffs[i].get(), nullptr) << "life " << i;
  // Each flash lies over its own slot or life.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ui->wk_SpLevelUps[i]->gameObject()->parent(), ui->mBtnSpUps[i]->gameObject()) << "slot " << i;
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ui->wk_BatteryOffs[i]->gameObject()->parent(), ui->mLifeOffs[i]->parent()) << "life " << i;

  // The first refresh of the battle shows every level (and plays every flash); let them end.
  auto anyPlaying = [&] {
    for (auto& w : ui->wk_SpLevelUps)
      if (w->IsPlaying) return true;
    return false;
  };
  // With every opening flash finished, a flash seen after the press can only come from that press.
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return !anyPlaying(); }, 120));
  // Plenty of SP, so that the upgrade is not refused for its cost.
  g->mMyPlayer->set_sp(10000);
  ASSERT_TRUE(Press("UI/HUD/StageUi/ButtonSpUp3"));
  // ButtonSpUp3 belongs to slot index 2, and the check on slot 0 below shows that the other slots
  // are not flashed along with it.
  Wk_SpLevelUp* up = ui->wk_SpLevelUps[2].get();
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return up->IsPlaying; }, 5)) << "the next refresh shows the level";
  ASSERT_NE(up->uiAni.get(), nullptr);
  EXPECT_TRUE(up->uiAni->gameObject()->activeInHierarchy());
  EXPECT_FALSE(ui->wk_SpLevelUps[0]->IsPlaying);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return !up->IsPlaying; }, 120)) << "a flash plays once";
  EXPECT_FALSE(up->uiAni->gameObject()->activeSelf());

  // Losing the first life plays the first life flash.
  ui->SetActiveLife(2);
  EXPECT_TRUE(ui->mLifeOffs[0]->activeSelf());
  EXPECT_TRUE(ui->wk_BatteryOffs[0]->IsPlaying);
  // The argument is the number of lives left and picks a single flash: 2 left plays index 0, and 0
  // left plays index 2. Jumping from 2 to 0 passes over index 1, which must stay still.
  ui->SetActiveLife(0);
  EXPECT_TRUE(ui->wk_BatteryOffs[2]->IsPlaying);
  EXPECT_FALSE(ui->wk_BatteryOffs[1]->IsPlaying);
}

TEST_F(FlowHud, NoStageOrInfinityHudElementLiesOnTheBoard) {
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  // The walk returns object paths, so a failure names the elements that are in the way.
  std::vector<std::string> over = HudOverBoards(Find("UI/HUD"), *g);
  EXPECT_TRUE(over.empty()) << "stage: " << ::testing::PrintToString(over);

  GameManager* gm = GameManager::Instance();
  gm->gameMode = GameManager::GameMode::Infinity;
  gm->NextSceneName = "Infinity";
  ASSERT_TRUE(LoadScene("Loading"));
  ASSERT_TRUE(RunUntilScene("Infinity", 400));
  // The scene change brings a new controller, so the pointer from the stage must not be used any
  // further.
  g = Game::Instance();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(eng::Engine::Get().RunUntil([&] { return g->mMyPlayer && g->mMyPlayer->isPlaying(); }, 600));
  over = HudOverBoards(Find("UI/HUD"), *g);
  EXPECT_TRUE(over.empty()) << "infinity: " << ::testing::PrintToString(over);
}

TEST_F(FlowHud, EachPvpBubbleLiesBesideItsOwnSide) {
  Game* g = EnterPvpAgainstTheComputer();
  ASSERT_NE(g, nullptr);
  eng::Engine::Get().RunFrames(2);
  // The bubbles, once shown, lie beside their own side.
  PvpUi* ui = Hud();
  ASSERT_NE(ui, nullptr);
  // The bubbles are opened directly, without picker or peer, since only their position matters
  // here.
  ui->ShowMyEmoticonView(0);
  ui->ShowEnemyEmoticonView(0);
  eng::Engine::Get().RunUntil([&] { return ui->myEmotView->transform().localScale->y >= 1; }, 60);
  Box mine = WorldBox(*eng::RectTransform::Of(ui->myEmotView->gameObject()));
  Box theirs = WorldBox(*eng::RectTransform::Of(ui->EnemyEmotView->gameObject()));
  Box myGrid = GridBox(*g->mMyBoard), theirGrid = GridBox(*g->mEnemyBoard);
  // Bottom plus top is twice the middle height, and the factor is the same on both sides, so
  // halving is not needed. A bubble from 10 to 20 gives 30; against a grid from 0 to 40 it is 10
  // away, against one from 100 to 140 it is 210 away, so it belongs to the first.
  EXPECT_LT(std::abs((mine.b + mine.t) - (myGrid.b + myGrid.t)),
            std::abs((mine.b + mine.t) - (theirGrid.b + theirGrid.t)));
  EXPECT_LT(std::abs((theirs.b + theirs.t) - (theirGrid.b + theirGrid.t)),
            std::abs((theirs.b + theirs.t) - (myGrid.b + myGrid.t)));
}

TEST_F(FlowHud, DamageNumbersAreDrawnOverTheBoard) {
  PlayerInfo::Instance()->SetTutorialState(2);
  Game* g = StartStage(2);
  ASSERT_NE(g, nullptr);
  auto views = Find("UI")->GetComponentsInChildren<BoardView>();
  // A stage has one board and so one view, which makes the first entry the right one.
  ASSERT_EQ(views.size(), 1u);
  BoardView* view = views[0];
  g->mMyPlayer->set_sp(100000);
  // The results of the presses are ignored: the test needs some turrets that hit monsters, not a
  // certain number of them.
  for (int i = 0; i < 6; ++i) Press("UI/HUD/StageUi/ButtonRandom");
  RecycleCtr* pool = g->mMyBoard->recycleCtr.get();
  ASSERT_NE(pool, nullptr);
  // Both must hold at the same poll: a number playing in the pool shows that a hit happened, and
  // the view's count shows that it was really drawn.
  bool seen = eng::Engine::Get().RunUntil(
      [&] { return pool->CountPlaying(Recycle_Obj::OBJ_NAME::TextDamage) > 0 && view->numbersDrawnLastFrame() > 0; },
      60 * 60);
  EXPECT_TRUE(seen) << "a monster was hit but no damage number was drawn";
}
}  // namespace flowtest
