/*
 * The two labels are filled independently, so one left unset does not stop the other.
 */
#include "core/TutorialText.h"

#include "core/XmlLocalization.h"

void TutorialText::OnEnable() {
  if (eng::Text* t = m_TextTitle.get()) t->set_text(XmlLocalization::GetValues(titleIndex));
  if (eng::Text* t = m_TextInfo.get()) t->set_text(XmlLocalization::GetValues(infoIndex));
}
