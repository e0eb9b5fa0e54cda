/*
 * Looks up numbered texts in the game's current language, with English as the fallback. One
 * instance survives scene changes, and the static lookups give an empty text while there is none.
 * The language is asked of the game manager on each lookup, not taken from m_GameLanguage, which
 * is set on Awake.
 */
#include "core/XmlLocalization.h"

#include "core/GameManager.h"
#include "core/QK/XML/ReaderXmlJson.h"

eng::Handle<XmlLocalization> XmlLocalization::_Instance;

void XmlLocalization::Awake() {
  // A second instance removes only itself as a component; its OnDestroy then leaves the first one
  // registered.
  if (_Instance && _Instance.get() != this) {
    eng::Destroy(this);
    return;
  }
  _Instance = this;
  // The numbered texts follow the language the game already has.
  if (GameManager* gm = GameManager::Instance())
    if (auto index = GameManager::LanguageIndexOf(gm->myLanguage())) m_GameLanguage = static_cast<Language>(*index);
  // The topmost parent is the one kept across loads, so the whole hierarchy above this component
  // survives with it.
  eng::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  eng::DontDestroyOnLoad(root);
}

void XmlLocalization::OnDestroy() {
  if (_Instance.get() == this) _Instance = nullptr;
}

std::string XmlLocalization::RowKey(const std::string& code) {
  if (code == "zhs") return "zhCN";
  if (code == "zht") return "zhTW";
  return code;
}

std::string XmlLocalization::Lookup(const char* table, int columnKey) {
  if (!_Instance) return "";
  GameManager* gm = GameManager::Instance();
  std::string code = gm ? gm->myLanguage() : std::string("en");
  std::string text(QK::XML::ReaderXmlJson::GetStrValue(table, std::to_string(columnKey), RowKey(code)));
  // A text not translated yet shows in English rather than as nothing.
  if (text.empty() && code != "en") text = QK::XML::ReaderXmlJson::GetStrValue(table, std::to_string(columnKey), "en");
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash followed by the letter n, two characters in the table, becomes one line break;
    // any other backslash is kept.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string XmlLocalization::GetValues(int columnKey) { return Lookup("RandomText", columnKey); }
std::string XmlLocalization::GetSkillBuff(int columnKey) { return Lookup("SkillBuffText", columnKey); }
