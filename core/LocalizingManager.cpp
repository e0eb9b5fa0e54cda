/*
 * Holds the keyed messages in memory and answers lookups in the device's current language. One
 * instance is registered in _instance, either by Awake or on demand by Instance, and Load turns
 * the parsed asset into a map of key to texts per language. GetValue asks for the device language
 * again at each lookup, so a changed locale shows in the next text fetched.
 */
#include "core/LocalizingManager.h"

#include "core/NativeLanguage.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

eng::Handle<LocalizingManager> LocalizingManager::_instance;

namespace {
// The order must match the Language enum, since LanguageOf casts the index: "ja" at 2 becomes
// Language::ja.
const char* kCodes[16] = {"ko", "en", "ja", "zhs", "zht", "de", "it", "es",
                          "fr", "id", "pt", "vi",  "tr",  "th", "ru", "hi"};
}

LocalizingManager* LocalizingManager::Instance() {
  if (LocalizingManager* m = _instance.get()) return m;
  for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
    if (!s) continue;
    for (auto& r : s->roots())
      if (auto* m = r->GetComponentInChildren<LocalizingManager>(true)) {
        _instance = m;
        return m;
      }
  }
  eng::GameObject* go = eng::GameObject::Create("LocalizingManager");
  auto* m = go->AddComponent<LocalizingManager>();
  _instance = m;
  return m;
}

void LocalizingManager::Awake() {
  LocalizingManager* keeper = this;
  if (_instance && _instance.get() != this) {
    // A duplicate goes away, and the instance already registered reloads from its own text.
    keeper = _instance.get();
    eng::Destroy(gameObject());
  } else {
    _instance = this;
    eng::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    eng::DontDestroyOnLoad(root);
  }
  keeper->Load();
}

void LocalizingManager::OnDestroy() {
  // A destroyed duplicate must not clear the handle of the surviving instance.
  if (_instance.get() == this) _instance = nullptr;
}

void LocalizingManager::Load() {
  std::string error;
  if (!_jsonFile.empty() && !Text_Json::Parse(_jsonFile, _data, error))
    eng::Log::Error("LocalizingManager : the message asset cannot be read ({0})", error);
  _dicData.clear();
  for (auto& m : _data.Message) {
    std::map<Language, std::string> texts;
    auto by = m.ByLanguage();
    for (int i = 0; i < 16; ++i) texts[static_cast<Language>(i)] = *by[static_cast<size_t>(i)];
    // A repeated key keeps its first texts.
    if (_dicData.count(m.Key)) {
      eng::Log::Warning("SameKey : {0}", m.Key);
      continue;
    }
    _dicData.emplace(m.Key, std::move(texts));
  }
  _isInit = true;
}

LocalizingManager::Language LocalizingManager::LanguageOf(const std::string& code, const std::string& fullLocale) {
  // Chinese is split by region: "zh" with "zh-CN" gives zhs, with "zh-TW" or no region zht.
  if (code.find("zh") != std::string::npos)
    return fullLocale.find("CN") != std::string::npos ? Language::zhs : Language::zht;
  // "in" is the older code for Indonesian, which the table lists as "id".
  if (code.find("in") != std::string::npos) return Language::id;
  for (int i = 0; i < 16; ++i)
    if (code == kCodes[i]) return static_cast<Language>(i);
  return Language::en;
}

void LocalizingManager::getSystemLanguage() {
  _language = LanguageOf(NativeLanguage::GetTwoLetterISOLanguage(), NativeLanguage::FullLocale());
}

std::string LocalizingManager::GetValue(const std::string& id) {
  getSystemLanguage();
  auto it = _dicData.find(id);
  if (it == _dicData.end()) return "";
  auto t = it->second.find(_language);
  if (t == it->second.end()) {
    // The switch to English lasts until the next lookup, which reads the device language anew.
    _language = Language::en;
    t = it->second.find(_language);
    if (t == it->second.end()) return "";
  }
  return t->second;
}
