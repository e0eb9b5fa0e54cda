/*
 * Simulates and draws particles on a UI rectangle. Play resets the emission clocks and sends the
 * burst, Update moves and removes the living particles before it emits new ones, and Draw works
 * out size and colour from age. Positions are offsets from the rectangle's centre, so living
 * particles follow it when it moves.
 */
#include "engine/ui/UiParticleEmitter.h"

#include <cmath>

#include "engine/time/Time.h"

namespace eng {

// A xorshift step; the seed must not be 0, or it would stay 0. The top 24 bits fit a float
// exactly, so the result stays below 1.
float UiParticleEmitter::Next01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void UiParticleEmitter::Start() {
  if (playOnAwake) Play();
}

void UiParticleEmitter::Play() {
  playing_ = true;
  emitTime_ = 0;
  owed_ = 0;
  for (int i = 0; i < burst; ++i) Emit();
}

void UiParticleEmitter::Emit() {
  // At the limit the particle is dropped, and Update has already deducted it, so no backlog builds
  // up.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  float a = (angle + (Next01() - 0.5f) * spread) * 3.14159265f / 180.0f;
  float s = speedMin + (speedMax - speedMin) * Next01();
  particles_.push_back({{0, 0}, {std::cos(a) * s, std::sin(a) * s}, 0});
}

void UiParticleEmitter::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  std::erase_if(particles_, [&](const P& p) { return p.age >= lifetime; });
  if (!playing_) return;
  emitTime_ += dt;
  if (!loop && emitTime_ >= duration) {
    playing_ = false;
    return;
  }
  // Carries fractions between frames: at rate 10 and dt 0.25, 2.5 are owed, two are emitted and
  // 0.5 remains.
  owed_ += rate * dt;
  while (owed_ >= 1) {
    owed_ -= 1;
    Emit();
  }
}

void UiParticleEmitter::Draw(UiDraw& d) {
  TextureId tex = sprite && sprite->texture ? sprite->texture->IdFor(d.renderer()) : 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (sprite && sprite->texture) {
    float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    u0 = sprite->x / tw;
    v0 = sprite->y / th;
    u1 = (sprite->x + sprite->w) / tw;
    v1 = (sprite->y + sprite->h) / th;
  }
  RectTransform* rt = rectTransform();
  Vector2 c = rt ? rt->rect().center() : Vector2{};
  for (auto& p : particles_) {
    float t = lifetime > 0 ? p.age / lifetime : 1;
    float size = startSize + (endSize - startSize) * t;
    Color k{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
    k = {k.r * color.r, k.g * color.g, k.b * color.b, k.a * color.a};
    Vector2 pc = c + p.pos;
    d.Quad(tex, {pc.x - size / 2, pc.y - size / 2}, {pc.x + size / 2, pc.y + size / 2}, u0, v0, u1, v1, k);
  }
}

}  // namespace eng
