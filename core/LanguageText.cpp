/*
 * Applies font and text on each enable, so a language change shows after re-enabling.
 */
#include "core/LanguageText.h"

#include "core/GameManager.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

void LanguageText::Awake() {
  baseFont = eng::Font::Load("Font/NotoSansThaiUI-Regular");
  korFont = eng::Font::Load("Font/GmarketSansTTFMedium");
}

void LanguageText::OnEnable() {
  eng::Text* t = GetComponent<eng::Text>();
  if (!t) return;
  GameManager* gm = GameManager::Instance();
  eng::FontPtr f = gm && gm->isKorLan() ? korFont : baseFont;
  // A font that failed to load leaves the current one in place.
  if (f) t->set_font(f);
  t->set_text(XmlLocalization::GetValues(Index));
}
