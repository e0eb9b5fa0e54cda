/*
 * Adds a triangle wave to the scale stored in Start; at size 0.1 and speed 1 a full breath takes
 * 0.2 seconds.
 */
#include "battle/hud/ScalePingpong.h"

#include "battle/hud/PingPong.h"
#include "engine/time/Time.h"

void ScalePingpong::Start() { _originSize = transform().localScale; }

void ScalePingpong::OnEnable() { time = 0; }

void ScalePingpong::OnDisable() { time = 0; }

void ScalePingpong::Update() {
  time += eng::Time::deltaTime();
  float p = PingPong(time * speed, pingpongSize);
  transform().localScale = _originSize + eng::Vector3{p, p, p};
}
