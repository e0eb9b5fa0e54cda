#pragma once
#include "engine/ui/Text.h"

// Fills a title and an info text with numbered texts when enabled.
class TutorialText : public eng::Component {
  ENG_COMPONENT(TutorialText)
 public:
  int titleIndex = 0;
  eng::Handle<eng::Text> m_TextTitle;
  int infoIndex = 0;
  eng::Handle<eng::Text> m_TextInfo;
  void OnEnable() override;
};
