/*
 * Moves the board towards one end point and swaps ends on arrival, with the start position from
 * Start as the fixed centre.
 */
#include "battle/hud/ShakeBoard.h"

namespace {
constexpr float kSwing = 10;   // units either side of the start point
constexpr float kReached = 1;  // this close to a turning point counts as there
}  // namespace

void ShakeBoard::Awake() { isPlaying = false; }

void ShakeBoard::Start() {
  orijinPos = transform().position();
  right = orijinPos + eng::Vector2{kSwing, 0};
  left = orijinPos - eng::Vector2{kSwing, 0};
}

void ShakeBoard::SetPlay(bool isPlay, float power) {
  shakePower = power;
  right = orijinPos + eng::Vector2{kSwing, 0};
  left = orijinPos - eng::Vector2{kSwing, 0};
  isPlaying = isPlay;
  if (!isPlay) {
    fTime = 0;
    transform().set_position({orijinPos.x, orijinPos.y, 0});
  }
}

void ShakeBoard::Update() {
  if (!isPlaying) return;
  fTime = shakePower;
  eng::Vector2 goal = isRight ? right : left;
  eng::Vector3 target{goal.x, goal.y, 0};
  eng::Vector3 pos = transform().position();
  // The power is the share of the remaining distance covered per frame. At 0.5, a gap of 10
  // shrinks to 5, 2.5, 1.25 and 0.625, then the side flips; 1 or more jumps straight there.
  float f = eng::Mathf::Clamp01(fTime);
  pos = pos + (target - pos) * f;
  transform().set_position(pos);
  if (eng::Vector3::Distance(pos, target) < kReached) isRight = !isRight;
}
