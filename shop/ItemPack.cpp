/*
 * Fills the pack labels on each enable and rewrites the owned count every frame, skipping any
 * label that is not linked.
 */
#include "shop/ItemPack.h"

#include <string>

#include "core/PlayerInfo.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"

void ItemPack::OnEnable() {
  if (auto* t = m_TextTitle.get()) t->set_text(XmlLocalization::GetValues(312));
  // The loop ends at the shorter of the label list and kCounts.
  for (size_t k = 0; k < m_TextThunders.size() && k < std::size(kCounts); ++k)
    if (auto* t = m_TextThunders[k].get()) t->set_text("x" + std::to_string(kCounts[k]));
  Update();
}

void ItemPack::Update() {
  if (auto* t = _textItemCount.get()) t->set_text("x " + std::to_string(PlayerInfo::Instance()->ItemThunder()));
}
