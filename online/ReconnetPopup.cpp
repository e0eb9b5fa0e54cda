/*
 * Stops the battle while the popup is enabled and resumes it on disable, closing itself once the
 * rejoin is reported or the wait runs out.
 */
#include "online/ReconnetPopup.h"

#include "battle/Game.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

void ReconnetPopup::OnEnable() {
  timer = 0;
  if (Game* g = Game::Instance()) g->StopContinueGame();
}

void ReconnetPopup::Update() {
  // Unscaled time keeps the wait running even at a time scale of zero.
  timer += eng::Time::unscaledDeltaTime();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isRejoinComplete) {
    // Used up here, or the next popup would close at its first update.
    gm->isRejoinComplete = false;
    timer = 0;
    close();
    return;
  }
  if (timer > kTimeout) {
    eng::Log::Warning("ReconnetPopup - the opponent did not come back; the battle goes on");
    if (gm) gm->isPvpConnect = false;
    close();
  }
}

void ReconnetPopup::OnDisable() {
  // Either way the rejoin is over for this device.
  if (GameManager* gm = GameManager::Instance()) gm->isPvpContinue = false;
  if (Game* g = Game::Instance()) g->PlayContinueGame();
  timer = 0;
}
