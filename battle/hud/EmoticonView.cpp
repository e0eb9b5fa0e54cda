/*
 * Shows one emoticon through a single coroutine that opens the bubble, waits, and folds it. Play
 * flattens the bubble and stops the running routine before it starts a new one, so a fresh
 * emoticon begins from the start.
 */
#include "battle/hud/EmoticonView.h"

#include "battle/hud/EmoticonSendBox.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void EmoticonView::Awake() { transform().localScale = {1, 0, 1}; }

void EmoticonView::OnEnable() { transform().localScale = {1, 0, 1}; }

void EmoticonView::Play(int index) {
  if (index < 0 || index >= static_cast<int>(_sprEmoticons.size())) return;
  transform().localScale = {1, 0, 1};
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  shown_ = index;
  if (eng::Image* img = _imgIcon.get()) img->set_sprite(_sprEmoticons[index]);
  routine_ = StartCoroutine(Show());
}

eng::Routine EmoticonView::Show() {
  float timer = 0;
  bool open = false;
  while (true) {
    co_await eng::NextFrame{};
    float dt = eng::Time::deltaTime();
    timer += dt;
    if (!open) {
      emoticon::StepScale(*this, {1, 1, 1}, timer);
      if (transform().localScale->y > 0.99f) {
        timer = 0;
        transform().localScale = {1, 1, 1};
        open = true;
      }
      continue;
    }
    // Once open, each frame is counted twice, here and above, so the limit of 3 is passed after
    // about 1.5 s.
    timer += dt;
    if (timer > 3) {
      // The step is already above 0.9 here, so the bubble folds within two frames.
      emoticon::StepScale(*this, {1, 0, 1}, 0.3f * timer);
      if (transform().localScale->y < 0.01f) {
        transform().localScale = {1, 0, 1};
        routine_ = {};
        co_return;
      }
    }
  }
}
