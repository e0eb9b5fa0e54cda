#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The thunder item packs' labels (3, 10 and 30) and the number of thunder items owned, kept current.
class ItemPack : public eng::Component {
  ENG_COMPONENT(ItemPack)

 public:
  static constexpr int kCounts[3] = {3, 10, 30};
  eng::Handle<eng::Text> m_TextTitle;
  std::vector<eng::Handle<eng::Text>> m_TextThunders;
  eng::Handle<eng::Text> _textItemCount;

  void OnEnable() override;
  void Update() override;
};
