/*
 * Shows one daily-shop slot from the player's record and the price table. OnEnable loads the
 * prices before Setting, which multiplies them by the slot's count and keeps the unit price and
 * count for GetPrice. Setting can be called again to refresh after the record changes; it does not
 * reload prices.
 */
#include "shop/TodayBox.h"

#include <algorithm>
#include <string>

#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/UiTurret.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetActive(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

void TodayBox::OnEnable() {
  LoadPrices();
  PlayerInfo* pi = PlayerInfo::Instance();
  if (pi && Index >= 0 && static_cast<size_t>(Index) < pi->IsTodayBoxOpen().size()) Setting();
}

void TodayBox::LoadPrices() {
  for (int k = 0; k < 4; ++k) {
    // Position k is the grade, so grade 1 reads record 3 for coins and record 8 for rubies.
    m_PriceCoins[k] = QK::XML::ReaderXmlJson::GetIntValue("DailyPrice", std::to_string(k + 2), "Value");
    m_PriceRuby[k] = QK::XML::ReaderXmlJson::GetIntValue("DailyPrice", std::to_string(k + 7), "Value");
  }
}

void TodayBox::Setting() {
  PlayerInfo* pi = PlayerInfo::Instance();
  if (!pi || Index < 0) return;
  const auto& open = pi->IsTodayBoxOpen();
  // An index past the end of the list counts as not opened.
  const bool opened = static_cast<size_t>(Index) < open.size() && open[Index];
  SetActive(m_SoldOut, opened);
  if (auto* s = gameObject()->GetComponent<Button_Script>()) s->SetDisable(opened);
  // The free slot has no turret, count or price to show.
  if (Index == 0) return;
  const auto& ids = pi->TodayItem_T_Ids();
  const auto& counts = pi->TodayItem_Value();
  // If either list is too short, the earlier turret, count and price stay as they were.
  if (static_cast<size_t>(Index) >= ids.size() || static_cast<size_t>(Index) >= counts.size()) return;
  const bool rubies = pi->TodayVideoCheck();
  valueType = rubies ? 1 : 0;
  value = counts[Index];
  if (auto* t = m_Value.get()) t->set_text("x" + std::to_string(value));
  const int turret = ids[Index];
  if (auto* u = m_UiTurret.get()) u->SetTurret(turret);
  // Keeps the grade inside the four-entry sprite and price arrays.
  const int grade = std::clamp(GameManager::Instance()->GetSkillGrade(turret), 0, 3);
  if (auto* img = _imgTier.get()) img->set_sprite(_sprBackTier[grade]);
  if (auto* t = m_TextCoin.get()) t->set_text(std::to_string(m_PriceCoins[grade] * value));
  if (auto* t = m_TextRuby.get()) t->set_text(std::to_string(m_PriceRuby[grade] * value));
  // The unit price is kept, not the total: at 5 rubies each and 3 copies the label shows 15,
  // m_Price is 5 and GetPrice returns 15.
  m_Price = rubies ? m_PriceRuby[grade] : m_PriceCoins[grade];
  SetActive(m_RubyBtn, rubies);
  SetActive(m_CoinBtn, !rubies);
}
