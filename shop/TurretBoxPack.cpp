/*
 * Sets the title from text 307 and box label i from text 330 + i, so the third label shows text
 * 332.
 */
#include "shop/TurretBoxPack.h"

#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

void TurretBoxPack::OnEnable() {
  if (auto* t = m_TextTitle.get()) t->set_text(XmlLocalization::GetValues(307));
  for (size_t i = 0; i < m_TextBoxNames.size(); ++i)
    if (auto* t = m_TextBoxNames[i].get()) t->set_text(XmlLocalization::GetValues(330 + static_cast<int>(i)));
}
