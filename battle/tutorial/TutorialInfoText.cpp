/*
 * Looks the label's text up by number each time it is enabled, falling back to the object's own
 * Text.
 */
#include "battle/tutorial/TutorialInfoText.h"

#include "core/XmlLocalization.h"

void TutorialInfoText::OnEnable() {
  eng::Text* t = m_Text.get();
  if (!t) t = GetComponent<eng::Text>();
  if (!t) return;
  std::string first = XmlLocalization::GetValues(m_TextIndex1);
  t->set_text(isMergeText ? first + "\n" + XmlLocalization::GetValues(m_TextIndex2) : first);
}
