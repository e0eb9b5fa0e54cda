/*
 * Draws a turret card from the player's profile and opens that turret in the deck page on a click.
 * Init stores the index and works out m_Upgrade, Update keeps the new mark current, and
 * BUTTON_UP_EVENT hands both values to PageTurret. The page is looked up in Awake and again on a
 * click if the handle is still empty.
 */
#include "lobby/TapTurret_Btn_Script.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/Def.h"
#include "core/GameManager.h"
#include "core/PlayerInfo.h"
#include "core/SoundManager.h"
#include "core/UiTurret.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/PageTurret.h"

namespace {
void Show(const eng::Handle<eng::GameObject>& go, bool on) {
  if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

void TapTurret_Btn_Script::Awake() { FindPage(); }

void TapTurret_Btn_Script::FindPage() {
  // A page already found is kept; otherwise the scene's roots are searched in order and the first
  // match wins.
  if (m_Taget_Page) return;
  if (eng::Scene* s = gameObject()->scene())
    for (auto& root : s->roots())
      if (auto* page = root->GetComponentInChildren<PageTurret>(true)) {
        m_Taget_Page = page;
        break;
      }
}

void TapTurret_Btn_Script::Init(int index, int, int, bool isUse, bool isDisable, bool isMax) {
  // An index out of range hides the card and leaves its earlier state untouched.
  if (index < 0 || index >= Def::MAX_TURRET_COUNT) {
    gameObject()->SetActive(false);
    return;
  }
  PlayerInfo* pi = PlayerInfo::Instance();
  GameManager* gm = GameManager::Instance();
  if (!pi || !gm) return;
  Show(_isNew, pi->GetNewTurret(index));
  // Cleared first because only the branch below the top level, with isMax unset, computes it
  // again.
  m_Upgrade = false;
  m_TurretIndex = index;
  int g = gm->GetSkillGrade(index);
  int level = pi->LoadInfoLevels(index);
  if (auto* u = m_UiTurret.get()) u->SetTurret(index);
  if (level < Def::MAX_INFO_LEVEL) {
    // Both indexes are clamped to the table: a grade of -1 reads row 0, and a level above 11 would
    // read column 11.
    int need = gm->TurretItem_Count[std::clamp(g, 0, 3)][std::clamp(level, 0, 11)];
    int c = pi->LoadInventoryTurret(index);
    if (auto* t = m_TextTurretCount.get()) t->set_text(std::to_string(c) + "/" + std::to_string(need));
    // A need of 0 shows a full bar and avoids dividing by zero. Holding 3 of 4 gives 0.75, and 6
    // of 4 is capped at 1.
    if (auto* bar = m_GageBar.get())
      bar->fillAmount = need > 0 ? std::clamp(static_cast<float>(c) / need, 0.0f, 1.0f) : 1;
    if (auto* back = m_ImgBack.get(); back && g >= 0) back->set_sprite(m_SprBacks[static_cast<size_t>(std::min(g, 3))]);
    SetDisable(isDisable);
    if (isMax) {
      Show(m_UpgradeArrow, false);
      Show(m_MaxImg, true);
    } else {
      m_Upgrade = c >= need;
      Show(m_UpgradeArrow, m_Upgrade);
      Show(m_MaxImg, false);
    }
  } else if (isMax) {
    Show(m_UpgradeArrow, false);
    Show(m_MaxImg, true);
  }
  // Must come after the marks above, because it turns off an arrow or top-level mark they may have
  // shown.
  if (isDisable) {
    if (auto* l = m_ImgLevel.get()) l->gameObject()->SetActive(false);
    Show(m_UpgradeArrow, false);
    Show(m_MaxImg, false);
    return;
  }
  if (auto* l = m_ImgLevel.get()) {
    l->gameObject()->SetActive(true);
    // Levels count from 1 and sprites from 0: level 1 takes sprite 0, level 12 takes sprite 11,
    // and level 0 also falls on sprite 0.
    l->set_sprite(m_SprLevels[static_cast<size_t>(std::clamp(level - 1, 0, 11))]);
  }
  if (auto* use = m_ImgUse.get()) use->gameObject()->SetActive(isUse);
}

void TapTurret_Btn_Script::Update() {
  if (auto* icon = m_ChangeIcon.get(); icon && icon->activeInHierarchy()) {
    // Scaled by frame time, so the speed doesn't depend on the frame rate: a 0.02 second frame
    // turns it by -2 degrees.
    icon->transform().localRotation += kChangeTurn * eng::Time::deltaTime();
  }
  // The index is -1 until Init or SetTurret has set one.
  if (m_TurretIndex >= 0)
    if (PlayerInfo* pi = PlayerInfo::Instance()) Show(_isNew, pi->GetNewTurret(m_TurretIndex));
}

void TapTurret_Btn_Script::SetChange(bool change) {
  if (auto* use = m_ImgUse.get()) use->set_sprite(change ? m_SprChange : m_SprUse);
  Show(m_ChangeIcon, change);
}

void TapTurret_Btn_Script::SetDisable(bool disable) {
  m_IsDisable = disable;
  Show(m_DisableMask, disable);
}

// Changes just the index and the picture; the count, gauge and badge stay as the last Init left
// them.
void TapTurret_Btn_Script::SetTurret(int index) {
  m_TurretIndex = index;
  if (auto* u = m_UiTurret.get()) u->SetTurret(index);
}

void TapTurret_Btn_Script::SetButtonDisable(bool disable) {
  if (auto* b = gameObject()->GetComponent<Button_Script>()) b->isDisable = disable;
}

bool TapTurret_Btn_Script::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

void TapTurret_Btn_Script::BUTTON_UP_EVENT(const std::string&) {
  PlayerInfo* pi = PlayerInfo::Instance();
  // Clicks do nothing while the tutorial state is 1 or lower.
  if (!pi || pi->GetTutorialState() <= 1) return;
  SoundManager::PlayEffect(_clickclip, 1, false);
  // Clears the flag in the profile; Update then hides the mark.
  pi->SetNewTurret(m_TurretIndex, false);
  FindPage();
  if (auto* page = m_Taget_Page.get()) {
    // The target is set before the tab changes, so the page already has its turret when ChangeTap
    // runs.
    page->SetTargetTurret(m_TurretIndex, m_Upgrade);
    page->ChangeTap(1);
  }
}
