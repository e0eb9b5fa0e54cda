/*
 * Draws one quest row from the values its owner passes in. The description follows from the
 * object's name, while progress, reward and claimed mark are set by separate calls. SetRewardType
 * must come before SetValue, which uses the type to choose the icon and the amount to fill.
 */
#include "lobby/QuestList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/XmlLocalization.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void Show(eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* g = h.get()) g->SetActive(on);
}
void Write(eng::Handle<eng::Text>& h, const std::string& s) {
  if (eng::Text* t = h.get()) t->set_text(s);
}
}  // namespace

int QuestList::Index() const {
  // Exactly one digit from 0 to 7 is accepted, so "3" gives 3 while "8" and "03" give -1.
  const std::string& n = gameObject()->name();
  return n.size() == 1 && n[0] >= '0' && n[0] <= '7' ? n[0] - '0' : -1;
}

void QuestList::OnEnable() {
  // The descriptions are consecutive texts: row 0 uses 258 and row 7 uses 265.
  if (int i = Index(); i >= 0) Write(m_TextQuestPlan, XmlLocalization::GetValues(258 + i));
}

void QuestList::SetFillAmout(float actPlan, float maxPlan) {
  m_ActPlan = static_cast<int>(actPlan);
  m_MaxPlan = static_cast<int>(maxPlan);
  float fill = actPlan / maxPlan;
  // A goal of 0 with no progress gives 0/0, which is not a number; the bar is then empty and the
  // row not complete.
  if (eng::Image* img = m_ImgFillAmout.get()) img->fillAmount = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0;
  Write(m_TextFillAmout, std::to_string(m_ActPlan) + "/" + std::to_string(m_MaxPlan));
  m_isComplete = fill >= 1;
}

void QuestList::SetValue(int value) {
  switch (RewardType) {
    case COIN:
      Show(m_RewardCoin, true), Show(m_RewardRuby, false), Show(m_RewardBox, false);
      m_iReward_Coin = value;
      Write(m_CoinText, "+" + std::to_string(value));
      break;
    case Ruby:
      Show(m_RewardCoin, false), Show(m_RewardRuby, true), Show(m_RewardBox, false);
      m_iReward_Ruby = value;
      Write(m_RubyText, "+" + std::to_string(value));
      break;
    case BOX:
      Show(m_RewardCoin, false), Show(m_RewardRuby, false), Show(m_RewardBox, true);
      m_BoxIndex = value;
      break;
    // Type 0 lands here and leaves the icons and amounts as they are.
    default:
      break;
  }
}

void QuestList::SetActiveComplete(bool on) {
  Show(m_Complete, on);
  // The claimed mark takes the place of the progress text.
  if (eng::Text* t = m_TextFillAmout.get()) t->gameObject()->SetActive(!on);
}
