/*
 * Shows the possible contents of random packs, either as three sampled packs or as a single chosen
 * one. OnEnable picks the mode from the GameManager, and each mode hides the other's panels before
 * filling its own. The samples are drawn again every time the popup is enabled.
 */
#include "shop/InfoRandomPopup.h"

#include "core/Button_Script.h"
#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/XmlLocalization.h"
#include "engine/ui/Text.h"
#include "shop/BoxContent.h"
#include "shop/OpenRandomBox.h"

void InfoRandomPopup::OnEnable() {
  if (auto* t = m_Text_Title.get()) t->set_text(XmlLocalization::GetValues(348));
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the single panel is shown, but no pack is put in it.
  if (gm && gm->InfoBoxType == 0)
    SetPackages();
  else
    SetPackage();
}

bool InfoRandomPopup::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

// Builds two parallel lists, keys and weights, and leaves the draw to Etc. For 24 to 29 that is
// six keys; with weights 50 and 50 on the first two and 0 elsewhere, only 24 and 25 have a share.
int InfoRandomPopup::PickKey(int first, int last) {
  std::vector<int> keys;
  std::vector<float> weights;
  OpenRandomBox* table = OpenRandomBox::Instance();
  for (int k = first; k <= last; ++k) {
    keys.push_back(k);
    const OpenRandomBox::RandomPackProb* row = table ? table->GetPackProb(k) : nullptr;
    // A missing row still adds a zero, keeping each weight at its key's position.
    weights.push_back(row ? row->Percent : 0.0f);
  }
  return Etc::CalculatorProbability(keys, weights);
}

void InfoRandomPopup::SetPackages() {
  const std::pair<int, int> groups[] = {{24, 29}, {30, 36}, {37, 43}};
  for (size_t i = 0; i < 3; ++i) m_ProbKeys[i] = PickKey(groups[i].first, groups[i].second);
  if (auto* one = m_BoxContent.get()) one->gameObject()->SetActive(false);
  for (size_t i = 0; i < 3; ++i)
    if (auto* panel = m_BoxContents[i].get()) {
      panel->gameObject()->SetActive(true);
      panel->SetPackage(m_ProbKeys[i]);
    }
}

void InfoRandomPopup::SetPackage() {
  for (auto& h : m_BoxContents)
    if (auto* panel = h.get()) panel->gameObject()->SetActive(false);
  if (auto* one = m_BoxContent.get()) {
    one->gameObject()->SetActive(true);
    if (GameManager* gm = GameManager::Instance()) one->SetPackage(gm->InfoBoxIndex);
  }
}

void InfoRandomPopup::BUTTON_UP_EVENT(const std::string& name) {
  if (name == "BtOk" || name == "BtX") close();
}
