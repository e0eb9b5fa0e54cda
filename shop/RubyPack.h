#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class Text;
}

// The ruby packs' labels: the six amounts and the store's price of each pack (the layout's text until the
// store has published its prices; read again each time the panel is shown).
class RubyPack : public eng::Component {
  ENG_COMPONENT(RubyPack)

 public:
  static constexpr int kAmounts[6] = {300, 550, 1200, 3900, 7000, 17000};
  std::vector<eng::Handle<eng::Text>> m_TextRubyCnts;
  std::vector<eng::Handle<eng::Text>> m_TextRubyPrices;
  eng::Handle<eng::Text> m_TextTitle;

  void OnEnable() override;
  // What a player calls a ruby pack of the store ("300" and the localised word for rubies, as on its label);
  // empty for a product that is no ruby pack.
  static std::string NameOf(std::string_view product);
};
