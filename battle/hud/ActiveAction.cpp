/*
 * Keeps the scale found on waking as the goal, and grows back to it after each enable.
 */
#include "battle/hud/ActiveAction.h"

#include "engine/time/Time.h"

void ActiveAction::Awake() {
  const eng::Vector3& s = transform().localScale;
  m_StartSize = {s.x, s.y};
}

void ActiveAction::OnEnable() { time = 0; }

// Hidden at scale zero, so the next showing grows from nothing.
void ActiveAction::OnDisable() { transform().localScale = eng::Vector3::zero(); }

void ActiveAction::Update() {
  time += eng::Time::deltaTime() * speed;
  eng::Vector3 s = transform().localScale;
  // Starts from the current scale with a rising fraction, which reaches 1 after 0.2 s at speed 5.
  s.x = eng::Mathf::Lerp(s.x, m_StartSize.x, time);
  s.y = eng::Mathf::Lerp(s.y, m_StartSize.y, time);
  s.z = 0;
  transform().localScale = s;
}
