/*
 * Declares the component that labels the gold packs from a fixed list of amounts.
 */
#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The gold packs' labels: 1000, 5000 and 10000 coins.
class GoldPack : public eng::Component {
  ENG_COMPONENT(GoldPack)

 public:
  static constexpr int kAmounts[3] = {1000, 5000, 10000};
  // Matched to kAmounts by position; labels past the third are left alone.
  std::vector<eng::Handle<eng::Text>> m_TextCoinNames;
  eng::Handle<eng::Text> m_TextTitle;

  void OnEnable() override;
};
