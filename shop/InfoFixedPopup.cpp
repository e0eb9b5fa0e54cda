/*
 * Shows what a fixed pack holds, one card per turret. Enabling the popup takes the pack key from
 * the GameManager, Setting looks up its row, and SpecialPackSettingList turns the row's pairs into
 * gifts and the gifts into cards. The key must therefore be set before the popup is enabled.
 */
#include "shop/InfoFixedPopup.h"

#include "core/Button_Script.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "engine/core/Log.h"
#include "shop/BoxSystem.h"
#include "shop/Gift_InfoBox.h"
#include "shop/OpenRandomBox.h"

void InfoFixedPopup::OnEnable() {
  if (GameManager* gm = GameManager::Instance()) Setting(gm->InfoBoxIndex);
}

bool InfoFixedPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void InfoFixedPopup::Setting(int key) {
  // Hidden before the lookup, so a missing row or a shorter pack leaves no card of the previous
  // one.
  for (auto& card : m_InfoBoxs)
    if (auto* c = card.get()) c->gameObject()->SetActive(false);
  m_ProbKey = key;
  m_PackProb = PackProb{};
  m_ListGift.clear();
  OpenRandomBox* table = OpenRandomBox::Instance();
  const OpenRandomBox::RandomPackProb* row = table ? table->GetPackProb(key) : nullptr;
  if (!row) {
    eng::Log::Warning("InfoFixedPopup : the pack table has no row {0}; no card is shown", key);
    return;
  }
  m_PackProb = row->prob;
  SpecialPackSettingList();
}

void InfoFixedPopup::SpecialPackSettingList() {
  GameManager* gm = GameManager::Instance();
  PlayerInfo* pi = PlayerInfo::Instance();
  BoxSystem* boxes = BoxSystem::Instance();
  m_ListGift.clear();
  for (auto [number, copies] : m_PackProb.FixedPairs()) {
    // Turret numbers in the table start at 1 and zero marks an unused pair. Number 5 with 20
    // copies becomes index 4, value 20.
    if (number <= 0) continue;
    if (number > Def::MAX_TURRET_COUNT) {
      eng::Log::Warning("InfoFixedPopup : pack {0} names turret {1}, beyond the last", m_ProbKey, number);
      continue;
    }
    m_ListGift.emplace_back(std::string(), number - 1, copies, gm ? gm->GetSkillGrade(number - 1) : 0, 0);
  }
  // Gifts without a matching card are not shown.
  for (size_t i = 0; i < m_ListGift.size() && i < m_InfoBoxs.size(); ++i) {
    Gift_InfoBox* card = m_InfoBoxs[i].get();
    if (!card) continue;
    const GiftTurret& g = m_ListGift[i];
    bool isNew = pi && pi->GetNewTurret(g.turretId);
    // The coins for all copies together: at a grade price of 30, 20 copies give 600.
    int maxCoins = (boxes ? boxes->GetTypeTurretPrice(g.grade) : 0) * g.value;
    // Filled while inactive, because the card's OnEnable reads the state set here.
    card->SetBox(true, g.turretId, g.value, g.grade, isNew, maxCoins);
    card->gameObject()->SetActive(true);
  }
}

void InfoFixedPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "ButtonOk") close();
}
