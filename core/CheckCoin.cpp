/*
 * Each Update with a player present interpolates from _fScore to the coin total and shows the
 * whole number; a match resets the timer.
 */
#include "core/CheckCoin.h"

#include <string>

#include "core/PlayerInfo.h"
#include "engine/time/Time.h"

void CheckCoin::Update() {
  PlayerInfo* p = PlayerInfo::Instance();
  if (!p) return;
  int total = p->Coin();
  if (_score == total) {
    time = 0;
    return;
  }
  time += eng::Time::deltaTime();
  _score = static_cast<int>(eng::Mathf::Lerp(_fScore, static_cast<float>(total), time));
  if (eng::Text* t = _textCoin.get()) t->set_text(std::to_string(_score));
}
