/*
 * Slides the two labels by interpolating between a start and an end point over the time spent in
 * the current mode. OnEnable puts the banner in the ready mode, and ChangeMode restarts the clock
 * that Step advances and reads.
 */
#include "battle/hud/StandBy_UI.h"

#include <algorithm>

#include "battle/Game.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
eng::Vector2 Lerp(eng::Vector3 a, eng::Vector3 b, float f) {
  // The clamp holds a label at its end point once its time has run out.
  f = std::clamp(f, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}
}  // namespace

void StandBy_UI::ChangeMode(int StanbyMode) {
  // Repeating the current mode neither restarts the slide nor replays the start sound.
  if (mode == StanbyMode) return;
  mode = StanbyMode;
  time = 0;
  if (mode == START)
    if (Game* g = Game::Instance()) g->PlayEffect(BattleClip::Start, 1, false);
}

void StandBy_UI::OnEnable() {
  ChangeMode(READY);
  if (auto* bg = mBg.get()) bg->color = StartColor;
  if (auto* s = mStart.get()) s->set_anchoredPosition({StartPostion.x, StartPostion.y});
}

void StandBy_UI::Update() { Step(eng::Time::deltaTime()); }

void StandBy_UI::Step(float dt) {
  time += dt;
  if (mode == READY) {
    // A factor of 5 completes the slide in 0.2 seconds; the 30 used below clears the ready label
    // in about 0.03.
    if (auto* r = mReady.get()) r->set_anchoredPosition(Lerp(StartPostion, EndPostion, time * 5));
    if (auto* s = mStart.get()) s->set_anchoredPosition({StartPostion.x, StartPostion.y});
  } else if (mode == START) {
    if (auto* r = mReady.get()) r->set_anchoredPosition(Lerp(EndPostion, StartPostion, time * 30));
    if (auto* s = mStart.get()) s->set_anchoredPosition(Lerp(StartPostion, EndPostion, time * 5));
    if (auto* bg = mBg.get()) {
      // The colour blend takes half a second, longer than either slide.
      float f = std::clamp(time * 2, 0.0f, 1.0f);
      bg->color = {StartColor.r + (EndColor.r - StartColor.r) * f, StartColor.g + (EndColor.g - StartColor.g) * f,
                   StartColor.b + (EndColor.b - StartColor.b) * f, StartColor.a + (EndColor.a - StartColor.a) * f};
    }
  }
}
