/*
 * Fills the rank header on request, while Update separately moves the shown rating towards the
 * player's current one.
 */
#include "core/UserInfo.h"

#include <algorithm>

#include "core/PlayerInfo.h"
#include "engine/time/Time.h"

void UserInfo::SetInfoData(int rank, const std::string& name, int rankScroe) {
  if (eng::Image* icon = _imgRankIcon.get(); icon && !_sprRankIcons.empty()) {
    // Ranks outside the icons' range show the nearest icon instead of reading past the list.
    int i = std::clamp(rank - 1, 0, static_cast<int>(_sprRankIcons.size()) - 1);
    icon->sprite = _sprRankIcons[static_cast<size_t>(i)];
  }
  if (eng::Text* t = _textName.get()) t->set_text(name);
  if (eng::Text* t = _textRankScore.get()) t->set_text(std::to_string(rankScroe));
}

void UserInfo::Update() {
  PlayerInfo* p = PlayerInfo::Instance();
  if (!p) return;
  int rating = p->Pvp_Rating();
  // Resetting the time here lets the next change of rating start its count from zero again.
  if (_score == rating) {
    time = 0;
    return;
  }
  time += eng::Time::deltaTime();
  // With _fScore 0 and a rating of 1200, a time of 0.25 shows 300.
  _score = static_cast<int>(eng::Mathf::Lerp(_fScore, static_cast<float>(rating), time));
  if (eng::Text* t = _textRankScore.get()) t->set_text(std::to_string(_score));
}
