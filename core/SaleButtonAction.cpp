/*
 * Each frame closes a share of the gap to orijinSize, and the share grows with time until it is
 * the whole gap at one second.
 */
#include "core/SaleButtonAction.h"

#include "engine/time/Time.h"

void SaleButtonAction::OnEnable() {
  transform().localScale = transform().localScale.get() * 2;
  time = 0;
}

void SaleButtonAction::Update() {
  time += eng::Time::deltaTime();
  float t = eng::Mathf::Clamp01(time);
  eng::Vector3 s = transform().localScale;
  transform().localScale = s + (orijinSize - s) * t;
}
