/*
 * When enabled, gives the object's text the manager's font and turns best fit on, unless the text
 * has no font, a pass font, or one whose name is contained in the new font's name.
 */
#include "core/QK/Localization/LocalizationFont.h"

#include "core/QK/Localization/LocalizationFontManager.h"
#include "engine/ui/Text.h"

namespace QK::Localization {

void LocalizationFont::OnEnable() {
  eng::Text* text = GetComponent<eng::Text>();
  if (!text) return;
  LocalizationFontManager* m = LocalizationFontManager::Instance();
  eng::FontPtr current = text->font();
  if (m->IsPass(current)) return;
  eng::FontPtr f = m->GetFont();
  if (!f || (current && f->name().find(current->name()) != std::string::npos)) return;
  text->set_font(f);
  text->resizeTextForBestFit = true;
}

}  // namespace QK::Localization
