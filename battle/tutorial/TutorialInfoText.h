#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"

// A label of the lesson: one numbered text, or two on two lines for the merge panel.
class TutorialInfoText : public eng::Component {
  ENG_COMPONENT(TutorialInfoText)

 public:
  bool isMergeText = false;
  int m_TextIndex1 = 0;
  int m_TextIndex2 = 0;
  eng::Handle<eng::Text> m_Text;

  void OnEnable() override;
};
