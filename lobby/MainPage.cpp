/*
 * Slides a page in by moving its anchored x from a start offset to zero, which OnEnable sets up
 * and Update carries out.
 */
#include "lobby/MainPage.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "lobby/ScreenMain.h"

void MainPage::OnEnable() {
  ScreenMain* main = ScreenMain::Instance();
  from_ = main && main->PrevPageIdx < main->PageIndex ? kSlide : -kSlide;
  if (main && main->PrevPageIdx == main->PageIndex) from_ = 0;
  time_ = 0;
  if (auto* rt = eng::RectTransform::Of(gameObject())) rt->set_anchoredPosition({from_, 0});
}

void MainPage::Update() {
  if (time_ >= 1) return;
  time_ = std::min(1.0f, time_ + eng::Time::deltaTime());
  // Linear: from 1440, a quarter second in gives 1440 * 0.75 = 1080.
  if (auto* rt = eng::RectTransform::Of(gameObject())) rt->set_anchoredPosition({from_ * (1 - time_), 0});
}
