#pragma once
#include <vector>

#include "engine/ui/Graphic.h"

namespace eng {

// Sprite particles drawn in the UI (a glow burst, sparkles): emitted from the rectangle's
// centre at a rate and in bursts, moving out in a spread of directions, growing or shrinking
// and fading over their life. Its own random sequence keeps the shared random source untouched.
class UiParticleEmitter : public Graphic {
  ENG_COMPONENT(UiParticleEmitter)
 public:
  SpritePtr sprite;
  float rate = 10;  // particles per second while playing
  int burst = 0;    // particles at each Play
  float lifetime = 1;
  float speedMin = 50, speedMax = 150;
  float angle = 90, spread = 360;  // degrees: the mean direction and the full fan
  Vector2 gravity{0, 0};
  float startSize = 32, endSize = 32;
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;  // emitting time of one play when not looping
  bool useUnscaledTime = false;
  int maxParticles = 200;

  void Play();
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  void Draw(UiDraw& d) override;

 private:
  float Next01();
  void Emit();
  struct P {
    Vector2 pos, vel;
    float age = 0;
  };
  std::vector<P> particles_;
  bool playing_ = false;
  float emitTime_ = 0, owed_ = 0;
  uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace eng
