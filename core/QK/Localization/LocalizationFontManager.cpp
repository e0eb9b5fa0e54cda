/*
 * Holds the single font manager and answers which font a text should get. Instance finds or
 * creates the component, Awake settles which one stays and fills the pass table, and Start turns
 * the link's language code into m_GameLanguage. Until Start has run, GetFont works with the
 * English default.
 */
#include "core/QK/Localization/LocalizationFontManager.h"

#include "core/CoreOnlineLink.h"
#include "engine/scene/Scene.h"

namespace QK::Localization {

eng::Handle<LocalizationFontManager> LocalizationFontManager::_instance;

LocalizationFontManager* LocalizationFontManager::Instance() {
  if (LocalizationFontManager* m = _instance.get()) return m;
  for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::DontDestroyScene()}) {
    if (!s) continue;
    for (auto& r : s->roots())
      if (auto* m = r->GetComponentInChildren<LocalizationFontManager>(true)) {
        _instance = m;
        return m;
      }
  }
  eng::GameObject* go = eng::GameObject::Create("LocalizationFontManager");
  auto* m = go->AddComponent<LocalizationFontManager>();
  _instance = m;
  return m;
}

void LocalizationFontManager::Awake() {
  // Instance may have stored this very component before Awake runs, so only a different holder
  // marks this one as a duplicate.
  if (_instance && _instance.get() != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  init();
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void LocalizationFontManager::OnDestroy() {
  if (_instance.get() == this) _instance = nullptr;
}

void LocalizationFontManager::init() {
  if (_isInit) return;
  for (auto& f : passFonts)
    if (f && !_dicPassFont.count(f->name())) _dicPassFont[f->name()] = f;
  _isInit = true;
}

LocalizationFontManager::Language LocalizationFontManager::LanguageOf(const std::string& code) {
  static const char* codes[16] = {"ko", "en", "ja", "zhs", "zht", "de", "it", "es",
                                  "fr", "id", "pt", "vi",  "tr",  "th", "ru", "hi"};
  // The position in codes is the enumerator's value, so both lists must keep the same order: "zhs"
  // is found at 3, which is Language::zhs.
  for (int i = 0; i < 16; ++i)
    if (code == codes[i]) return static_cast<Language>(i);
  return Language::en;
}

void LocalizationFontManager::Start() {
  auto& link = CoreOnlineLink::Get();
  std::string code = link.languageCode ? link.languageCode() : std::string();
  if (code.empty()) code = "en";
  m_GameLanguage = LanguageOf(code);
}

eng::FontPtr& LocalizationFontManager::FontOf(Language l) {
  // Indexed by the enumerator's value, so the order must follow Language: th is 13 and picks
  // font_th.
  eng::FontPtr* fonts[16] = {&font_ko, &font_en, &font_ja, &font_zhs, &font_zht, &font_de, &font_it, &font_es,
                             &font_fr, &font_id, &font_pt, &font_vi,  &font_tr,  &font_th, &font_ru, &font_hi};
  return *fonts[static_cast<int>(l)];
}

eng::FontPtr LocalizationFontManager::GetFont() {
  if (eng::FontPtr f = FontOf(m_GameLanguage)) return f;
  if (default_font) return default_font;
  // Kept in default_font, so the built-in font is requested once if that request succeeds.
  default_font = eng::Font::Builtin("Arial.ttf");
  return default_font;
}

bool LocalizationFontManager::IsPass(const eng::FontPtr& font) {
  // A text can ask before Awake has run, so the table is built on demand. Later additions to
  // passFonts are not picked up, because init does its work once.
  if (!_isInit) init();
  if (!font) return true;
  // Tested before the table, so a font with Arial in its name is replaced even when it is listed
  // in passFonts.
  if (font->name().find("Arial") != std::string::npos) return false;
  return _dicPassFont.count(font->name()) > 0;
}

}  // namespace QK::Localization
