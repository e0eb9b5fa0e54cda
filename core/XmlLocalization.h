#pragma once
#include <string>

#include "engine/object/Component.h"

// Numbered texts: the "RandomText" and "SkillBuffText" tables in the game's language.
class XmlLocalization : public eng::Component {
  ENG_COMPONENT(XmlLocalization)
 public:
  enum class Language { ko, en, ja, zhs, zht, de, it, es, fr, id, pt, vi, tr, th, ru, hi };
  static eng::Handle<XmlLocalization> _Instance;
  Language m_GameLanguage = Language::en;

  static XmlLocalization* Instance() { return _Instance.get(); }
  static std::string GetValues(int columnKey);
  static std::string GetSkillBuff(int columnKey);
  // The table row of a language code: "zhCN" and "zhTW" for the two Chinese codes.
  static std::string RowKey(const std::string& code);

  void Awake() override;
  void OnDestroy() override;

 private:
  static std::string Lookup(const char* table, int columnKey);
};
