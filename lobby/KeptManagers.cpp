/*
 * Brings up the run-long managers and reports which ones exist. Place checks or asks each manager
 * for its instance, and Present only looks.
 */
#include "lobby/KeptManagers.h"

#include "core/LocalizingManager.h"
#include "core/SoundManager.h"
#include "core/XmlLocalization.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "online/Adapter.h"
#include "online/CurrencyManager.h"
#include "online/FirebaseManager.h"
#include "online/PlayFabManager.h"
#include "online/SocialManager.h"

void KeptManagers::Place() {
  PlayFabManager::GetOrCreate();
  if (!CurrencyManager::Instance())
    CurrencyManager::instance = eng::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
  if (!FirebaseManager::Instance())
    FirebaseManager::instance = eng::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  SocialManager::init();
  SoundManager::Instance();
}

std::vector<std::string> KeptManagers::Present() {
  std::vector<std::string> out;
  if (PlayFabManager::Instance) out.push_back("PlayFabManager");
  if (CurrencyManager::Instance()) out.push_back("CurrencyManager");
  if (FirebaseManager::Instance()) out.push_back("FirebaseManager");
  if (SocialManager::Instance()) out.push_back("SocialManager");
  // Reads the field instead of calling Instance(), which Place uses to bring the sound manager up;
  // a check should not do that.
  if (SoundManager::_instance) out.push_back("SoundManager");
  if (LocalizingManager::_instance) out.push_back("LocalizingManager");
  if (XmlLocalization::Instance()) out.push_back("XmlLocalization");
  if (Adapter::Instance()) out.push_back("Adapter");
  return out;
}
