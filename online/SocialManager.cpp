/*
 * Gives the game one lasting access point to the platform's game services and reports sign-in
 * results through del_SignIn. Instance finds or creates the manager through init, and Awake
 * settles which one stays and keeps it across scenes. Most other calls are forwarded to the
 * service, with PlayerPrefs remembering the achievements already sent.
 */
#include "online/SocialManager.h"

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/platform/GameServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "online/PlayFabManager.h"

SocialManager* SocialManager::_instance = nullptr;

namespace {
SocialManager* FindIn(eng::Scene* scene) {
  if (!scene) return nullptr;
  for (auto& root : scene->roots())
    if (auto* s = root->GetComponentInChildren<SocialManager>()) return s;
  return nullptr;
}
}  // namespace

SocialManager* SocialManager::Instance() {
  init();
  return _instance;
}

void SocialManager::init() {
  if (_instance) return;
  // Searching both scenes first lets a manager whose Awake has not run yet be used instead of
  // creating a second one.
  SocialManager* found = FindIn(eng::SceneManager::GetActiveScene());
  if (!found) found = FindIn(eng::SceneManager::DontDestroyScene());
  if (found) {
    _instance = found;
    return;
  }
  auto* go = eng::GameObject::Create("SocialManager");
  _instance = go->AddComponent<SocialManager>();
}

void SocialManager::Awake() {
  // init may already have registered this very object before its Awake, hence the comparison with
  // this; only a different manager makes this one a duplicate.
  if (_instance && _instance != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  // Marks the top of the hierarchy, so everything else under that root survives scene loads too.
  eng::DontDestroyOnLoad(root);
  eng::Log::Info("SocialManager: game services ready (local identity)");
}

void SocialManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool SocialManager::Authenticate() const { return eng::GameServices::Get().authenticated(); }

void SocialManager::SignIn(bool silent) {
  eng::Handle<SocialManager> self(this);
  eng::GameServices::Get().Authenticate(silent, [self](bool ok) {
    if (auto* me = self.get()) me->del_SignIn.Invoke(ok);
  });
}

void SocialManager::SignOut() {
  eng::GameServices::Get().SignOut();
  if (PlayFabManager::Instance) PlayFabManager::Instance->Signout();
}

void SocialManager::unlockAchievement(const std::string& achiId) {
  // The achievement id is itself the preference key, so it must not match the name of another
  // stored setting.
  if (eng::PlayerPrefs::GetInt(achiId, 0) == 1) return;
  eng::PlayerPrefs::SetInt(achiId, 1);
  eng::GameServices::Get().UnlockAchievement(achiId);
}

void SocialManager::reportLeaderboard(const std::string& leaderId, int data) {
  eng::GameServices::Get().ReportScore(leaderId, data);
}

void SocialManager::showAchievementsUI() { eng::GameServices::Get().ShowAchievementsUI(); }

void SocialManager::showLeaderboards() { eng::GameServices::Get().ShowLeaderboardUI(); }
