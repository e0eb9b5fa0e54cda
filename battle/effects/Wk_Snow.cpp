/*
 * Puts the clock and tint back to their starting values whenever the overlay begins or ends; the
 * frame step changes nothing.
 */
#include "battle/effects/Wk_Snow.h"

#include "engine/object/GameObject.h"

void Wk_Snow::Play() {
  if (IsPlaying) return;
  time = 0;
  IsPlaying = true;
  imageUi.color = startColor;
}

void Wk_Snow::Stop() {
  time = 0;
  imageUi.color = startColor;
  gameObject()->SetActive(false);
  IsPlaying = false;
}

void Wk_Snow::UpdateObj(float /*dt*/) {}
