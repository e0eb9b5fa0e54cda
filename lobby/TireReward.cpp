/*
 * Redraws the upgrade gauge on each frame and, on the claim message, asks ScreenMain to open the
 * box and closes the enclosing screen.
 */
#include "lobby/TireReward.h"

#include <algorithm>
#include <string>

#include "core/PlayerInfo.h"
#include "core/UIScreen.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/ScreenMain.h"

void TireReward::Update() {
  int n = PlayerInfo::Instance()->Quest_TurretUp();
  if (eng::Text* t = mCountText.get()) t->set_text(std::to_string(n) + " / " + std::to_string(kGoal));
  float fill = std::clamp(static_cast<float>(n) / kGoal, 0.0f, 1.0f);
  if (eng::Image* img = mFillAmount.get()) {
    img->fillAmount = fill;
    fill = img->fillAmount;
  }
  // 49 of 50 gives 0.98 and stays shut, while 50 gives 1 and opens. The margin avoids an exact
  // float comparison.
  bool open = fill > 0.99f;
  if (eng::GameObject* g = mOn.get()) g->SetActive(open);
  if (eng::GameObject* g = mOff.get()) g->SetActive(!open);
  if (eng::Button* b = mBtn.get()) b->interactable = open;
}

bool TireReward::OnMessage(std::string_view message, const eng::MessageArg&) {
  if (message != kClaimMethod) return false;
  ScreenMain* main = ScreenMain::Instance();
  // The count is checked again here, so a message that arrives below the goal is handled without a
  // claim.
  if (!main || PlayerInfo::Instance()->Quest_TurretUp() < kGoal) return true;
  main->OpenTurretQuestDiaBox();
  // Walks up from this object and closes just the nearest screen.
  for (eng::GameObject* g = gameObject(); g; g = g->parent())
    if (auto* screen = g->GetComponent<UIScreen>()) {
      screen->close();
      break;
    }
  return true;
}
