/*
 * Glides the text upward and hides it on arrival.
 */
#include "battle/effects/TextDamage.h"

#include "engine/object/GameObject.h"

void TextDamage::Play() {
  if (IsPlaying) return;
  gameObject()->SetActive(true);
  time = 0;
  IsPlaying = true;
  eng::Vector3 p = transform().localPosition;
  mEndPos = {p.x, p.y + 50};
}

void TextDamage::UpdateObj(float dt) {
  time += 2 * dt;
  eng::Vector3 p = transform().localPosition;
  float f = eng::Mathf::Clamp01(time);
  // The fraction applies to the distance still left, not the whole rise, so the text is on mEndPos
  // once time reaches 1.
  p.x = p.x + (mEndPos.x - p.x) * f;
  p.y = p.y + (mEndPos.y - p.y) * f;
  transform().localPosition = p;
  if (time > 1) Stop();
}

void TextDamage::Stop() {
  IsPlaying = false;
  gameObject()->SetActive(false);
}
