#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Font.h"

namespace QK::Localization {

// One font per language; texts swap to it when they are enabled, except those in a pass font.
class LocalizationFontManager : public eng::Component {
  ENG_COMPONENT(LocalizationFontManager)
 public:
  enum class Language { ko, en, ja, zhs, zht, de, it, es, fr, id, pt, vi, tr, th, ru, hi };
  static eng::Handle<LocalizationFontManager> _instance;
  Language m_GameLanguage = Language::en;
  eng::FontPtr default_font;
  std::vector<eng::FontPtr> passFonts;
  std::map<std::string, eng::FontPtr> _dicPassFont;
  eng::FontPtr font_ko, font_en, font_ja, font_zhs, font_zht, font_de, font_it, font_es, font_fr, font_id, font_pt,
      font_vi, font_tr, font_th, font_ru, font_hi;
  bool _isInit = false;

  static LocalizationFontManager* Instance();
  eng::FontPtr GetFont();
  bool IsPass(const eng::FontPtr& font);
  void init();
  // The language a code selects ("zhs", "th"...; anything else is English).
  static Language LanguageOf(const std::string& code);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::FontPtr& FontOf(Language l);
};

}  // namespace QK::Localization
