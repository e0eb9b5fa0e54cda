/*
 * Settles which scene follows the loading screen and loads it behind a progress bar. Start runs
 * CheckMode, which reads the scene name and rejoin flags from GameManager, waits frame by frame
 * while a PvP rejoin is undecided, and ends by passing a name and a minimum time to StartLoad.
 * LoadAsyncScne then moves the bar and lets the scene activate.
 */
#include "core/LoadingUi.h"

#include "core/GameManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LoadingUi::Links& LoadingUi::links() {
  static Links l;
  return l;
}

void LoadingUi::Awake() {
  if (eng::Text* t = m_TextFillAmount.get()) t->set_text("0");
  if (eng::Image* i = m_FillAmount.get()) i->fillAmount = 0;
}

void LoadingUi::Start() { StartCoroutine(CheckMode()); }

void LoadingUi::StartLoad(const std::string& scene, float endTime) {
  loadingScene = scene;
  loadingMinimum = endTime;
  StartCoroutine(LoadAsyncScne(scene, endTime));
}

eng::Routine LoadingUi::CheckMode() {
  GameManager* gm = GameManager::Instance();
  float wait = 0;
  co_await eng::NextFrame{};
  if (gm->NextSceneName == "Pvp" && gm->isPvpContinue) {
    // The count lives in PlayerPrefs, so it survives scene changes. With 0, 1 or 2 stored another
    // rejoin is tried; at 3 the test 3 + 1 < 4 fails and the player leaves PvP.
    int n = eng::PlayerPrefs::GetInt("CONET_CNT", 0);
    if (n + 1 < 4) {
      if (auto& c = links().continueConnect) c();
      eng::PlayerPrefs::SetInt("CONET_CNT", n + 1);
    } else {
      bool login = links().isLogin && links().isLogin();
      // A name other than "Pvp" skips the rejoin branch in the loop below and loads at once.
      gm->NextSceneName = login ? "Main" : "Login";
      eng::PlayerPrefs::SetInt("CONET_CNT", 0);
    }
  }
  for (;;) {
    if (gm->gameMode == GameManager::GameMode::Pvp && gm->NextSceneName == "Pvp") {
      if (gm->AiMode) {
        StartLoad("Pvp", 3);
        co_return;
      }
      if (!gm->isPvpContinue) {
        gm->isRejoinComplete = gm->isPvpContinue = gm->isRejoinFaild = false;
        gm->NextSceneName = "Pvp";
        StartLoad("Pvp", 3);
        co_return;
      }
      if (gm->isRejoinFaild) {
        gm->NextSceneName = "Main";
        gm->isRejoinFaild = false;
        StartLoad("Main", 1);
        co_return;
      }
      if (!gm->isRejoinComplete) {
        wait += eng::Time::deltaTime();
        if (wait > 5) {
          // A rejoin that neither completed nor failed in time is given up: starting "Pvp" here
          // would begin a match from stale match data.
          gm->isRejoinComplete = gm->isPvpContinue = gm->isRejoinFaild = false;
          gm->NextSceneName = "Main";
          StartLoad("Main", 1);
          co_return;
        }
        co_await eng::NextFrame{};
        continue;
      }
      gm->NextSceneName = "Pvp";
      gm->isRejoinComplete = false;
      StartLoad("Pvp", 3);
      co_return;
    }
    StartLoad(gm->NextSceneName, 1);
    co_return;
  }
}

// The name is taken by value because the coroutine outlives StartLoad's caller, whose string may
// be a temporary.
eng::Routine LoadingUi::LoadAsyncScne(std::string sceneName, float endTime) {
  co_await eng::NextFrame{};
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(sceneName);
  op->allowSceneActivation = false;
  float timer = 0;
  for (;;) {
    timer += eng::Time::deltaTime();
    // The bar follows the clock, not the load: 1.5 of 3 seconds shows 50 and fills half.
    if (timer <= endTime) {
      if (eng::Text* t = m_TextFillAmount.get()) t->set_text(std::to_string(static_cast<int>(timer / endTime * 100)));
      if (eng::Image* i = m_FillAmount.get()) i->fillAmount = timer / endTime;
    } else if (op->progress() >= 0.9f) {
      op->allowSceneActivation = true;
      co_return;
    }
    co_await eng::NextFrame{};
  }
}
