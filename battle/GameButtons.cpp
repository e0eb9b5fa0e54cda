// The battle's buttons, items, touches and the ways out of a battle.
#include "battle/BattleAds.h"
#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/hud/IngameUi.h"
#include "battle/hud/InputManager.h"
#include "battle/hud/PvpUi.h"
#include "battle/pvp/PvpMessage.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "engine/prefs/PlayerPrefs.h"

// Turns the battle's buttons, drags and exit choices into calls on the own Player and Board.
// Turret purchases, SP upgrades and drags go through only while that player is playing, and a drag
// is carried from one onTouch call to the next by mTouchIndex and isTouching. The two continue
// buttons undo the end of a battle and start its routines again. The ways out call LeaveBattle
// first and name the next scene in GameManager before the Loading scene is opened.
void Game::ButtonCreateTurret() {
  Player* p = mMyPlayer.get();
  if (isCreateStop || !p || !p->isPlaying()) return;
  if (!p->BuySummon()) return;
  PlayEffect(BattleClip::CreateTurret, 1, true);
}

// The sale display is switched off only after BuySummon succeeds, so a refused purchase leaves the
// offer showing.
void Game::ButtonDiscountCreateTurret() {
  Player* p = mMyPlayer.get();
  if (!p || !p->isPlaying()) return;
  if (!p->BuySummon()) return;
  if (IngameUi* ui = mIngameUi.get()) ui->SetActiveSale(false);
}

void Game::ButtonSpUpgrade(int index) {
  Player* p = mMyPlayer.get();
  if (isSpUpStop || !p || !p->isPlaying()) return;
  if (!p->BuySpUpgrade(index)) return;
  PlayEffect(BattleClip::SpUpgrade, 1, true);
}

// Uses up one owned item and restarts the item delay from 0; with none left the press does
// nothing.
void Game::ButtonItem() {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->ItemThunder() <= 0) return;
  pi->set_ItemThunder(pi->ItemThunder() - 1);
  _itemDelayTime = 0;
  if (Board* b = mMyBoard.get()) b->Spark30PercentAllDamage();
  pi->SaveProgress();
}

void Game::ButtonItemRuby() {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi->Ruby() < 100) return;
  // The payment callback may run after this controller is gone, so it holds a handle and checks it
  // instead of keeping a raw pointer.
  eng::Handle<Game> self(this);
  pi->BuyRuby(
      100, "Use_Thunder",
      [self] {
        Game* g = self.get();
        if (!g) return;
        g->_itemDelayTime = 0;
        if (Board* b = g->mMyBoard.get()) b->Spark30PercentAllDamage();
        PlayerInfo::Instance()->SaveProgress();
      },
      [](const std::string& why) {
        // A refused spend means the balance shown was not the server's: the game stops.
        eng::Log::Error("battle: the thunder item could not be paid ({0}); the game ends", why);
        eng::Application::Quit(1);
      });
}

void Game::ButtonFast() {
  // The choice is also stored in GameManager, outside this controller.
  isFast = !isFast;
  timeScale = isFast ? 2.0f : 1.0f;
  GameManager::Instance()->isStageFast = isFast;
}

void Game::ButtonPause() {
  isPause = true;
  UIManager::Instance()->showPopup("PausePopup", 0, false);
}

void Game::ButtonGiveUp() {
  // The opponent is told before the local result is settled; ResultPvp ignores the call if the
  // battle has already ended.
  SendPvpMessage(PvpMessage::GiveUp(), true);
  ResultPvp(2);
}

void Game::ButtonContinueStage() {
  Board* b = mMyBoard.get();
  Player* p = mMyPlayer.get();
  if (!b || !p) return;
  b->SetContinueGame();
  // Cleared before the routines are started again, because a set flag means a finished battle and
  // also makes onTouch drop its input.
  isGameEnd = false;
  if (GameManager::Instance()->gameMode == GameManager::GameMode::Stage)
    StartCoroutine(checkStageThread());
  else
    StartCoroutine(checkInfinityThread());
  p->SetDeath(false);
  p->set_isPlaying(true);
  StartCoroutine(CheckReady());
}

void Game::ButtonContinueAddSp500Stage() {
  Board* b = mMyBoard.get();
  Player* p = mMyPlayer.get();
  if (!b || !p) return;
  b->SetContinueGame();
  isGameEnd = false;
  if (GameManager::Instance()->gameMode == GameManager::GameMode::Stage)
    StartCoroutine(checkStageThread());
  else
    StartCoroutine(checkInfinityThread());
  // The one difference from the plain continue: 120 SP becomes 620 before play resumes.
  p->set_sp(p->sp() + 500);
  p->SetDeath(false);
  p->set_isPlaying(true);
  StartCoroutine(CheckReady());
}

void Game::ShowEmoticon(int index) {
  if (PvpUi* ui = mPvpUi()) ui->ShowMyEmoticonView(index);
}

void Game::onTouch(int phase, int, float x, float y, float, float) {
  Player* p = mMyPlayer.get();
  Board* b = mMyBoard.get();
  if (isTouchMoveOff || isGameEnd || !p || !b || !p->isPlaying()) return;
  // The incoming position is a fraction of the screen: x 0.5 on a 1080 wide screen becomes 540.
  mTouchMove = {x * eng::Screen::width(), y * eng::Screen::height()};
  if (phase == 0) {
    mTouchIndex = b->GetTouchIndex(mTouchMove);
    // Phase 0 fixes the start tile, and the result of TouchTileCheck decides whether the later
    // move and end phases count.
    isTouching = p->TouchTileCheck(mTouchIndex);
  } else if (phase == 1) {
    if (isTouching) p->TouchMove(mTouchIndex, mTouchMove);
  } else if (phase == 3) {
    if (isTouching) {
      TileIndex end = b->GetTouchIndex(mTouchMove);
      // The drop is resolved from the start tile to the tile under the last position, and
      // isMergeCheck keeps the outcome of the latest drop.
      isMergeCheck = p->TouchEnd(mTouchIndex, end);
      isTouching = false;
    }
  }
}

void Game::EndMove() {
  if (Board* b = mMyBoard.get()) b->ReflashTiles();
  // With the flag cleared, the remaining move and end phases of the same touch do nothing.
  isTouching = false;
}

void Game::LeaveBattle() {
  if (InputManager* in = InputManager::Instance()) in->RemoveTouch(this);
  // Besides stopping touches, the flag makes a late ResultPvp return without changing the rating.
  isGameEnd = true;
}

void Game::GotoMain() {
  GameManager* gm = GameManager::Instance();
  LeaveBattle();
  bool pvp = gm->gameMode == GameManager::GameMode::Pvp;
  gm->MainPageIndex = pvp ? 3 : 2;
  bool noPurchase = eng::PlayerPrefs::GetInt("InappComplete", 0) == 0;
  // Only stage mode has this limit: leaving stage 9 shows no advert, while stage 10 can.
  bool stageOk = gm->gameMode != GameManager::GameMode::Stage || gm->stageLevel >= 10;
  if (eng::Adverts::Get().isInterReady() && noPurchase && stageOk) BattleAds::ShowInterstitial();
  gm->NextSceneName = "Main";
  UIManager::Instance()->changeScene("Loading");
}

void Game::GotoRetry() {
  GameManager* gm = GameManager::Instance();
  LeaveBattle();
  if (gm->gameMode == GameManager::GameMode::Infinity && eng::PlayerPrefs::GetInt("InappComplete", 0) == 0)
    BattleAds::ShowInterstitial();
  switch (gm->gameMode) {
    case GameManager::GameMode::Stage:
      gm->NextSceneName = "Game";
      break;
    case GameManager::GameMode::Infinity:
      gm->NextSceneName = "Infinity";
      break;
    case GameManager::GameMode::Pvp:
      gm->NextSceneName = "Pvp";
      break;
  }
  UIManager::Instance()->changeScene("Loading");
}

void Game::GotoNextStage() {
  GameManager* gm = GameManager::Instance();
  // NextStageAfterFail leaves 0 here when no further stage is open, so 0 must not reach
  // stageLevel.
  if (nextStageLevel < 1) {
    eng::Log::Warning("battle: Next with no next stage open; ignored");
    return;
  }
  LeaveBattle();
  gm->stageLevel = nextStageLevel;
  gm->gameMode = GameManager::GameMode::Stage;
  bool purchased = eng::PlayerPrefs::GetInt("InappComplete", 0) != 0;
  // Tests the stage about to be played: 20 loads at once, while 21 shows an advert first if one is
  // ready and no purchase was made.
  if (gm->stageLevel <= 20 || purchased || !eng::Adverts::Get().isInterReady()) {
    gm->NextSceneName = "Game";
    UIManager::Instance()->changeScene("Loading");
    return;
  }
  BattleAds::ShowInterstitial();
  // On this path the scene is not changed here; the flag records that Next was pressed and an
  // advert was shown.
  _isNextShowFullAd = true;
}
