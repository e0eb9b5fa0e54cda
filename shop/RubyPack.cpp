/*
 * Writes the ruby panel's texts each time it is enabled and builds the same "amount plus word"
 * name for a store product. Amounts and product ids are matched by position, so kAmounts and
 * INAPP_PIDS must keep the same order.
 */
#include "shop/RubyPack.h"

#include <string>

#include "core/GameManager.h"
#include "core/VZ/ConstantData.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

void RubyPack::OnEnable() {
  const std::string name = XmlLocalization::GetValues(306);
  if (auto* t = m_TextTitle.get()) t->set_text(name);
  for (size_t k = 0; k < m_TextRubyCnts.size() && k < std::size(kAmounts); ++k)
    if (auto* t = m_TextRubyCnts[k].get()) t->set_text(std::to_string(kAmounts[k]) + name);
  const auto& prices = GameManager::Instance()->dicInappPrice;
  const auto& pids = VZ::ConstantData::INAPP_PIDS;
  for (size_t i = 0; i < m_TextRubyPrices.size() && i < pids.size(); ++i) {
    auto it = prices.find(std::string(pids[i]));
    // No published price: the label keeps the text it has.
    if (it == prices.end()) continue;
    if (auto* t = m_TextRubyPrices[i].get()) t->set_text(it->second);
  }
}

std::string RubyPack::NameOf(std::string_view product) {
  const auto& pids = VZ::ConstantData::INAPP_PIDS;
  // The second product id, for example, gives "550" followed by text 306.
  for (size_t i = 0; i < pids.size() && i < std::size(kAmounts); ++i)
    if (pids[i] == product) return std::to_string(kAmounts[i]) + XmlLocalization::GetValues(306);
  return {};
}
