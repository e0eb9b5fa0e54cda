/*
 * Chooses the scene that follows a first-run answer. StoreAgreement saves first and then routes
 * through GoAfterAgreement, GoAfterAnswer and SceneAfterAnswer, while QuitDeclined ends the run
 * instead.
 */
#include "shop/VZ/FirstRunRoute.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shop/VZ/GdprManager.h"
#include "shop/VZ/MoreManager.h"

namespace VZ {

std::string SceneAfterAnswer(const std::string& otherwise) {
  bool seenSignIn = eng::PlayerPrefs::GetInt("ZKX_FIRST_OPEN", 0) != 0;
  bool more = MoreManager::Instance()->isMoreViewOk();
  return seenSignIn && more ? "MoreScene" : otherwise;
}

void GoAfterAnswer(const std::string& otherwise) {
  std::string scene = SceneAfterAnswer(otherwise);
  if (scene == "Login") {
    // The scene opened is the loading scene, so NextSceneName has to name the sign-in before the
    // change.
    GameManager::Instance()->NextSceneName = "Login";
    scene = "Loading";
  }
  UIManager::Instance()->changeScene(scene);
}

void GoAfterAgreement() {
  GdprManager* g = GdprManager::Instance();
  // GdprManager turns isGdprPopOn on in checkGdprOn, so that check must have run earlier for this
  // flag to count.
  if (g->isGdprIpChecking || g->isGdprPopOn)
    UIManager::Instance()->changeScene("GdprScene");
  else
    GoAfterAnswer("Login");
}

void StoreAgreement() {
  eng::PlayerPrefs::SetInt("ZKX_AGREE_INFO", 1);
  eng::PlayerPrefs::Save();
  GoAfterAgreement();
}

void QuitDeclined(const char* why) {
  eng::Log::Info("First run: {0}; the game closes", why);
  eng::PlayerPrefs::Save();
  eng::Application::Quit(0);
}

}  // namespace VZ
