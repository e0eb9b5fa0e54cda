/*
 * Turns match outcomes into GameManager fields and the stored room name, and serves an opponent
 * who returns by passing the battle's state to PhotonContinue.
 */
#include "online/VZ/PhotonCallback.h"

#include "battle/Game.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "online/PhotonContinue.h"
#include "online/VZ/PhotonManager.h"

namespace VZ {

// This only tells the opponent that this side is ready. The local isReadyForStart is raised when
// the opponent's own event arrives, through readyForStart() below.
void PhotonCallback::gameStart(bool, const std::string&, const std::string& enemyData) {
  if (GameManager* gm = GameManager::Instance()) gm->EnemyData = enemyData;
  owner_->readyForStart();
}

// No peer will send a ready event here, so the flag is raised at once. Emptying the room name
// leaves nothing to rejoin later.
void PhotonCallback::setAIMatch() {
  if (GameManager* gm = GameManager::Instance()) {
    gm->AiMode = true;
    gm->EnemyData = gm->PvpAiData();
    gm->isReadyForStart = true;
  }
  eng::PlayerPrefs::SetString(PhotonManager::ROOM_NAME, "");
}

void PhotonCallback::receiveData(const std::string& strData) {
  if (GameManager* gm = GameManager::Instance()) gm->QueueData.push_back(strData);
}

void PhotonCallback::readyForStart() {
  if (GameManager* gm = GameManager::Instance()) gm->isReadyForStart = true;
}

void PhotonCallback::joinRoomFailed() {
  eng::PlayerPrefs::SetString(PhotonManager::ROOM_NAME, "");
  if (GameManager* gm = GameManager::Instance()) gm->isRejoinFaild = true;
  owner_->disconnect();
}

void PhotonCallback::request_Continue() {
  GameManager* gm = GameManager::Instance();
  Game* game = Game::Instance();
  if (!game || game->isGameEnd || !gm) {
    // No battle to hand over (it ended, or this device is not in one): the rejoin is refused.
    PhotonContinue::Instance()->SetPush({""});
    PhotonContinue::Instance()->PushStart();
    return;
  }
  // The side that stayed becomes the host, and isRejoinComplete stays down until
  // continue_Complete() raises it.
  gm->isRejoinComplete = false;
  gm->isHost = true;
  gm->isPvpContinue = true;
  gm->isPvpConnect = true;
  // The battle is stopped before its state is read, and that same copy is kept in
  // ContinueRequestData and pushed.
  game->StopContinueGame();
  if (UIManager* ui = UIManager::Instance()) ui->showPopup(std::string(Def::POPUP_RECONNET));
  gm->ContinueRequestData = game->GetContinuData();
  PhotonContinue::Instance()->SetPush({gm->ContinueRequestData});
  PhotonContinue::Instance()->PushStart();
}

void PhotonCallback::request_Continue_Data(const std::string& data) { PhotonContinue::Instance()->Receive(data); }

void PhotonCallback::continue_Complete() {
  if (GameManager* gm = GameManager::Instance()) gm->isRejoinComplete = true;
}

void PhotonCallback::request_Ready() { PhotonContinue::Instance()->PushStart(); }

}  // namespace VZ
