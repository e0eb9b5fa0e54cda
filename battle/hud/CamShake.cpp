#include "battle/hud/CamShake.h"

#include "battle/hud/PingPong.h"
#include "engine/time/Time.h"

void CamShake::Shake(float time, float power, float speed) {
  if (mIsPlaying) return;
  StartCoroutine(ShakeRoutine(time, power, speed));
}

eng::Routine CamShake::ShakeRoutine(float time, float power, float speed) {
  eng::Transform& t = transform();
  mStart = t.localPosition;
  mIsPlaying = true;
  float elapsed = 0;
  while (true) {
    elapsed += eng::Time::deltaTime();
    // The engine's running time drives the wave, so shakes of several objects swing together.
    float now = eng::Time::time();
    t.localPosition = {-PingPong(now * speed + mStart.x, power), -PingPong(now * speed + mStart.y, power), mStart.z};
    if (elapsed > time) {
      t.localPosition = mStart;
      mIsPlaying = false;
      co_return;
    }
    co_await eng::NextFrame{};
  }
}

void CamShake::OnDisable() {
  // Deactivating the object ends its routines; without this it would stay off its place and
  // refuse every later shake.
  if (!mIsPlaying) return;
  transform().localPosition = mStart;
  mIsPlaying = false;
}
