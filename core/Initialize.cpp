/*
 * Boots the first scene: Start settles the language and starts the bound services, then a
 * coroutine waits one second before VelstraSceneLoad picks a scene. GameManager and UIManager must
 * already exist, as their instances are used unchecked.
 */
#include "core/Initialize.h"

#include "core/CoreOnlineLink.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/prefs/PlayerPrefs.h"

Initialize::Services& Initialize::services() {
  static Services s;
  return s;
}

void Initialize::Start() {
  eng::PlayerPrefs::SetString("RoomName", "");
  Services& s = services();
  std::string lang = s.languageCode ? s.languageCode() : "";
  // The CoreOnlineLink hook is asked only when the bound service gives no code.
  if (lang.empty())
    if (auto& l = CoreOnlineLink::Get().languageCode) lang = l();
  if (!lang.empty()) GameManager::Instance()->set_myLanguage(lang);
  if (s.moreInit) s.moreInit();
  if (s.gdprCheck) s.gdprCheck();
  if (s.admobInit) s.admobInit();
  StartCoroutine(WaitAndChoose());
}

eng::Routine Initialize::WaitAndChoose() {
  co_await eng::WaitForSeconds{1};
  VelstraSceneLoad();
}

std::string Initialize::VelstraSceneLoad() {
  Services& s = services();
  if (eng::PlayerPrefs::GetInt("ZKX_FIRST_OPEN", 0) == 0)
    if (auto& log = CoreOnlineLink::Get().logEvent) log("FirstEntry", "", "");
  std::string scene;
  bool kor = s.isKorLan ? s.isKorLan() : GameManager::Instance()->isKorLan();
  // Earlier branches win: Korean players who have not agreed see AgreeScene even when consent is
  // due.
  if (eng::PlayerPrefs::GetInt("ZKX_AGREE_INFO", 0) == 0 && kor) {
    scene = "AgreeScene";
  } else if (s.gdprDue && s.gdprDue()) {
    scene = "GdprScene";
  } else {
    int firstOpen = eng::PlayerPrefs::GetInt("ZKX_FIRST_OPEN", 0);
    int inapp = eng::PlayerPrefs::GetInt("InappComplete", 0);
    bool more = s.isMoreViewOk && s.isMoreViewOk();
    // Needs an earlier opening, no completed purchase and a ready service.
    if (inapp != 1 && firstOpen != 0 && more) {
      scene = "MoreScene";
    } else {
      GameManager::Instance()->NextSceneName = "Login";
      scene = "Loading";
    }
  }
  UIManager::Instance()->changeScene(scene);
  return scene;
}
