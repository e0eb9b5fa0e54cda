/*
 * Each Update with a player present interpolates from _fScore to the ruby total and shows the
 * whole number; a match resets the timer.
 */
#include "core/CheckRuby.h"

#include <string>

#include "core/PlayerInfo.h"
#include "engine/time/Time.h"

void CheckRuby::Update() {
  PlayerInfo* p = PlayerInfo::Instance();
  if (!p) return;
  int total = p->Ruby();
  if (_score == total) {
    time = 0;
    return;
  }
  time += eng::Time::deltaTime();
  _score = static_cast<int>(eng::Mathf::Lerp(_fScore, static_cast<float>(total), time));
  if (eng::Text* t = _textRuby.get()) t->set_text(std::to_string(_score));
}
