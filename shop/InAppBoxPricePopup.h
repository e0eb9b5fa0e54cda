#pragma once
#include "core/UIScreen.h"
#include "engine/object/Handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A pack's price and grade odds as its layout writes them; it does nothing of its own and nothing opens it.
class InAppBoxPricePopup : public UIScreen {
  ENG_COMPONENT(InAppBoxPricePopup)

 public:
  eng::Handle<eng::Image> m_ImgBox;
  eng::Handle<eng::Text> m_TextFixedTitle;
  eng::Handle<eng::Text> m_TextNomalName, m_TextNomalValue, m_TextUniqueName, m_TextUniqueValue;
  eng::Handle<eng::Text> m_TextHeroName, m_TextHeroValue, m_TextLegendName, m_TextLegendValue;
  eng::Handle<eng::Text> m_TextPrice;
};
