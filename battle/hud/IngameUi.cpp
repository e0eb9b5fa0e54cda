/*
 * Connects the battle's widgets with the running Game: button messages enter through OnMessage and
 * leave BUTTON_UP_EVENT as Game calls, while the setters write texts, pictures and visibility.
 * Awake registers the screen and hides the sale button and the SP pop; Start launches the
 * coroutine that steps the level-up and battery effects. Handles are tested before use, so an
 * unset widget is skipped. Setters that take an index ignore one outside their list.
 */
#include "battle/hud/IngameUi.h"

#include "battle/Game.h"
#include "battle/effects/Wk_BatteryOff.h"
#include "battle/effects/Wk_SpLevelUp.h"
#include "core/Button_Script.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "core/UiTurret.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

IngameUi::IngameUi()
    : mTextUpgradePriceSps(5),
      mImgUpgradeLevels(5),
      mSpUpgradeMaxs(5),
      mUiTurrets(5),
      mSPButtonMasks(5),
      mBtnSpUps(5),
      mSprSpBtnUps(4),
      mSprSpBtnDowns(4),
      wk_SpLevelUps(5),
      wk_BatteryOffs(3) {}

void IngameUi::SetText(const eng::Handle<eng::Text>& t, const std::string& s) {
  if (eng::Text* x = t.get()) x->set_text(s);
}

void IngameUi::Show(const eng::Handle<eng::GameObject>& g, bool on) {
  if (eng::GameObject* o = g.get()) o->SetActive(on);
}

void IngameUi::Awake() {
  UIManager::Instance()->registScreen("IngameUi", this);
  Show(mBtnSale, false);
  if (eng::Text* t = mAddSpTxt.get()) t->gameObject()->SetActive(false);
}

void IngameUi::Start() { StartCoroutine(EffectDriver()); }

eng::Routine IngameUi::EffectDriver() {
  // The loop has no exit of its own; the co_await hands control back once per frame, and without
  // it the game would hang here.
  for (;;) {
    float dt = eng::Time::deltaTime();
    for (auto& w : wk_SpLevelUps)
      if (Wk_SpLevelUp* e = w.get()) e->UpdateObj(dt);
    for (auto& w : wk_BatteryOffs)
      if (Wk_BatteryOff* e = w.get()) e->UpdateObj(dt);
    co_await eng::NextFrame{};
  }
}

void IngameUi::Update() {
  // The SP-gained pop shows for a moment after each gain.
  if (addSpShown_ < 0) return;
  addSpShown_ += eng::Time::deltaTime();
  if (addSpShown_ > 0.6f) {
    // Minus one marks the pop as idle, so Update returns early until PlayAddSp sets it to 0 again.
    addSpShown_ = -1;
    if (eng::Text* t = mAddSpTxt.get()) t->gameObject()->SetActive(false);
  }
}

bool IngameUi::OnMessage(std::string_view message, const eng::MessageArg& arg) {
  if (message != Button_Script::BUTTON_UP_METHOD_NAME) return false;
  // A button message without a string is still consumed, but presses nothing.
  if (auto* s = std::get_if<std::string>(&arg)) BUTTON_UP_EVENT(*s);
  return true;
}

bool IngameUi::backkey() {
  bool pvp = GameManager::Instance()->gameMode == GameManager::GameMode::Pvp;
  UIManager::Instance()->showPopup(pvp ? "GiveupPopup" : "PausePopup", 0, false);
  return true;
}

void IngameUi::BUTTON_UP_EVENT(const std::string& name) {
  Game* g = Game::Instance();
  if (!g) return;
  if (name == "ButtonRandom") {
    g->ButtonCreateTurret();
  } else if (name == "ButtonSale") {
    g->ButtonDiscountCreateTurret();
  } else if (name.size() == 11 && name.starts_with("ButtonSpUp") && name[10] >= '1' && name[10] <= '5') {
    // The checks above keep this index within 0 to 4: "ButtonSpUp3" upgrades slot 2, while
    // "ButtonSpUp6" matches nothing.
    g->ButtonSpUpgrade(name[10] - '1');
  }
}

void IngameUi::SetTextMySp(int sp) { SetText(mTextMySp, std::to_string(sp)); }

void IngameUi::PlayAddSp(int addSp) {
  if (eng::Text* t = mAddSpTxt.get()) {
    t->set_text(std::to_string(addSp));
    t->gameObject()->SetActive(true);
    // Restarting the count lets a gain during a running pop keep it up for another 0.6 s.
    addSpShown_ = 0;
  }
  Show(mAnimAddSp, true);
}

void IngameUi::SetTextPriceCreate(int price) { SetText(mTextCreatePriceSp, std::to_string(price)); }
void IngameUi::SetTextDiscountPrice(int price) { SetText(mTextDiscountSp, std::to_string(price)); }

void IngameUi::SetActiveSale(bool isActive) {
  Show(mBtnSale, isActive);
  // The random button hides while the sale button shows, so the two take turns.
  if (Button_Script* b = mBtnS_Random.get()) b->gameObject()->SetActive(!isActive);
}

void IngameUi::SetDisableRandomButton(bool isDisable) {
  if (Button_Script* b = mBtnS_Random.get()) b->SetDisable(isDisable);
  if (Button_Script* b = mBtnSaleS_Random.get()) b->SetDisable(isDisable);
}

void IngameUi::SetSpUiTurret(const std::vector<int>& turretIds) {
  // Stops at the shorter list: three ids leave the last two slots unchanged.
  for (size_t i = 0; i < mUiTurrets.size() && i < turretIds.size(); ++i)
    if (UiTurret* u = mUiTurrets[i].get()) u->SetTurret(turretIds[i]);
}

void IngameUi::SetSprTurretRank(int idx, int id) {
  if (id > 62 || idx < 0 || idx >= static_cast<int>(mBtnSpUps.size())) return;
  int g = GameManager::Instance()->GetSkillGrade(id);
  // The grade indexes both sprite lists, so it has to fit in each.
  if (g < 0 || g >= static_cast<int>(mSprSpBtnUps.size()) || g >= static_cast<int>(mSprSpBtnDowns.size())) return;
  if (Button_Script* b = mBtnSpUps[idx].get())
    b->ChangeStateSprites(mSprSpBtnUps[g], mSprSpBtnDowns[g], mSprSpBtnUps[g]);
}

void IngameUi::SetTextSpUpgrade(int index, int price) {
  if (index >= 0 && index < static_cast<int>(mTextUpgradePriceSps.size()))
    SetText(mTextUpgradePriceSps[index], std::to_string(price));
}

void IngameUi::SetImgSpUpgradeLevels(int index, int level) {
  if (index < 0 || index >= static_cast<int>(mImgUpgradeLevels.size())) return;
  if (level < 0) return;
  // With five level pictures, levels 0 to 4 have one and level 5 switches to the maximum mark,
  // without playing the level-up effect.
  if (level >= static_cast<int>(mSprUpgradeLevels.size())) {
    SetSpUpgradeMax(index, true);
    return;
  }
  if (eng::Image* img = mImgUpgradeLevels[index].get()) img->set_sprite(mSprUpgradeLevels[level]);
  if (index < static_cast<int>(wk_SpLevelUps.size()))
    if (Wk_SpLevelUp* w = wk_SpLevelUps[index].get()) {
      w->gameObject()->SetActive(true);
      w->Play();
    }
}

void IngameUi::SetSpUpgradeMax(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(mSpUpgradeMaxs.size())) return;
  Show(mSpUpgradeMaxs[index], active);
  // The maximum mark and the button's lock change together; passing false unlocks the button
  // again.
  if (index < static_cast<int>(mBtnSpUps.size()))
    if (Button_Script* b = mBtnSpUps[index].get()) b->isDisable = active;
}

void IngameUi::SetSpButtonsMask(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(mSPButtonMasks.size())) return;
  if (eng::Image* m = mSPButtonMasks[index].get()) m->gameObject()->SetActive(active);
}

void IngameUi::SetActiveLife(int hp) {
  int n = static_cast<int>(mLifeOffs.size());
  // More hp than there are marks changes nothing, while a negative hp clears the marks and plays
  // no effect.
  if (hp > n) return;
  for (auto& m : mLifeOffs) Show(m, false);
  if (hp < 0) return;
  // With three marks, hp 1 shows the first two and plays effect 1; hp 0 shows all three and plays
  // effect 2.
  for (int i = 0; i < n - hp; ++i) Show(mLifeOffs[i], true);
  int k = std::max(0, 2 - hp);
  if (k >= static_cast<int>(wk_BatteryOffs.size())) k = 2;
  if (k < static_cast<int>(wk_BatteryOffs.size()))
    if (Wk_BatteryOff* w = wk_BatteryOffs[k].get()) {
      w->gameObject()->SetActive(true);
      w->Play();
    }
}
