#pragma once
#include <map>
#include <string>

#include "core/Text_Json.h"
#include "engine/object/Component.h"

// Keyed messages in the device's language, from a JSON text asset with one text per language.
class LocalizingManager : public eng::Component {
  ENG_COMPONENT(LocalizingManager)
 public:
  enum class Language { ko, en, ja, zhs, zht, de, it, es, fr, id, pt, vi, tr, th, ru, hi };
  std::string _jsonFile;  // the asset's text, from the layout
  Text_Json _data;
  std::map<std::string, std::map<Language, std::string>> _dicData;
  Language _language = Language::en;
  bool _isInit = false;
  static eng::Handle<LocalizingManager> _instance;

  static LocalizingManager* Instance();
  std::string GetValue(const std::string& id);
  // The language of a device locale: its code and full locale text.
  static Language LanguageOf(const std::string& code, const std::string& fullLocale);
  void getSystemLanguage();
  void Load();

  void Awake() override;
  void OnDestroy() override;
};
