#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The turret boxes' labels: the title and each box's name (texts 330 on, in label order).
class TurretBoxPack : public eng::Component {
  ENG_COMPONENT(TurretBoxPack)

 public:
  std::vector<eng::Handle<eng::Text>> m_TextBoxNames;
  eng::Handle<eng::Text> m_TextTitle;

  void OnEnable() override;
};
