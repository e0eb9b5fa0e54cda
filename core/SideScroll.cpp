/*
 * Turns a touch or mouse gesture into the _isFlip flag. Update notes where it began and Judge
 * compares that with where it ended. The flag stays set until init clears it.
 */
#include "core/SideScroll.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void SideScroll::init() {
  _touchBegan = {0, 0, 0};
  _isFlip = false;
}

void SideScroll::Judge(float endX) {
  // On a 720-wide screen with _isRight set, going from 360 to 510 is 0.71 - 0.5 = 0.21, enough to
  // flip.
  float e = endX / screenWidth, b = _touchBegan.x / screenWidth;
  if (_isRight) {
    if ((e < 0.3f && b < 0.3f) || e - b > 0.2f) _isFlip = true;
  } else {
    if ((e > 0.7f && b > 0.7f) || e - b < -0.2f) _isFlip = true;
  }
}

void SideScroll::Update() {
  screenWidth = static_cast<float>(eng::Screen::width());
  screenHeight = static_cast<float>(eng::Screen::height());
  if (eng::EventSystem::currentSelectedGameObject()) return;
  // Touches return early, so one gesture is not also judged as a mouse click.
  if (eng::Input::touchCount() > 0) {
    eng::Touch t = eng::Input::GetTouch(0);
    if (t.phase == eng::TouchPhase::Began) _touchBegan = {t.position.x, t.position.y, 0};
    if (t.phase == eng::TouchPhase::Ended) Judge(t.position.x);
    return;
  }
  for (int button = 0; button < 2; ++button) {
    eng::Vector2 p = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(button)) _touchBegan = {p.x, p.y, 0};
    if (eng::Input::GetMouseButtonUp(button)) Judge(p.x);
  }
}
