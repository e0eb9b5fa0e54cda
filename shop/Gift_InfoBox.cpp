/*
 * Fills one reward card and plays its reveal. SetBox chooses between the coin, turret and
 * top-level looks and records the last in m_IsMax, which OnEnable reads to decide on the cover's
 * animation. Callers therefore fill the card before activating it.
 */
#include "shop/Gift_InfoBox.h"

#include <algorithm>
#include <string>

#include "core/PlayerInfo.h"
#include "core/UiTurret.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"

namespace {
void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

void Gift_InfoBox::SetBox(bool isTurret, int index, int value, int grade, bool isNew, int maxCoins) {
  // Cards are reused, so the cover and glow of the previous content are cleared first.
  Show(m_MaxOj, false);
  Show(m_LegendAction, false);
  Show(m_NewMark, isNew);
  auto background = [this](int g) {
    // The clamp keeps the index inside the four sprites: grade 5 uses sprite 3, grade -1 sprite 0.
    if (auto* bg = m_TurretBg.get()) bg->set_sprite(m_SprTurretBgs[static_cast<size_t>(std::clamp(g, 0, 3))]);
  };
  UiTurret* turret = m_UiTurret.get();
  if (isTurret) {
    if (turret) turret->SetTurret(index);
    PlayerInfo* pi = PlayerInfo::Instance();
    // Without player data the turret counts as level 1, so no cover appears.
    int level = pi ? pi->LoadInfoLevels(index) : 1;
    m_IsMax = level > 11;
    Show(m_Coin, false);
    if (!m_IsMax) {
      Show(m_LegendAction, grade == 3);
      if (turret) turret->gameObject()->SetActive(true);
      background(grade);
    } else {
      Show(m_MaxOj, true);
      if (auto* t = m_TextMax.get()) t->set_text(std::to_string(maxCoins));
    }
  } else {
    m_IsMax = false;
    Show(m_Coin, true);
    if (turret) turret->gameObject()->SetActive(false);
    background(0);
  }
  if (auto* t = m_TextValue.get()) t->set_text(std::to_string(value));
}

void Gift_InfoBox::OnEnable() {
  if (auto* a = m_Anim.get()) a->Play("Box_Result_Legend");
  if (m_IsMax)
    if (auto* a = m_MaxAnim.get()) a->Play("Box_Result_Max");
}
