/*
 * Scales the turn by frame time, keeping the speed independent of frame rate.
 */
#include "battle/hud/RotateObj.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

void RotateObj::Update() {
  float step = Speed * eng::Time::deltaTime();
  transform().localRotation += isRight ? step : -step;
}
