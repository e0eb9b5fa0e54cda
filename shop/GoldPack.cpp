/*
 * Writes the localised title and puts the same word after each amount, with no space between,
 * whenever the panel is enabled.
 */
#include "shop/GoldPack.h"

#include <string>

#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

void GoldPack::OnEnable() {
  const std::string name = XmlLocalization::GetValues(308);
  if (auto* t = m_TextTitle.get()) t->set_text(name);
  for (size_t k = 0; k < m_TextCoinNames.size() && k < std::size(kAmounts); ++k)
    if (auto* t = m_TextCoinNames[k].get()) t->set_text(std::to_string(kAmounts[k]) + name);
}
