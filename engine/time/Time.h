#pragma once
#include <cstdint>

namespace eng {

// The engine's clocks. Scaled time follows timeScale; unscaled and real time do not.
// The frame loop (Engine) advances them; in headless runs the clock is virtual and exact.
class Time {
 public:
  static float deltaTime() { return s().deltaTime; }
  static float unscaledDeltaTime() { return s().unscaledDeltaTime; }
  static float fixedDeltaTime() { return s().fixedDeltaTime; }
  static void set_fixedDeltaTime(float v) { s().fixedDeltaTime = v; }
  static float fixedUnscaledDeltaTime() { return s().fixedDeltaTime; }
  static float timeScale() { return s().timeScale; }
  static void set_timeScale(float v) { s().timeScale = v < 0 ? 0 : v; }
  static float time() { return static_cast<float>(s().time); }
  static double timeAsDouble() { return s().time; }
  static float unscaledTime() { return static_cast<float>(s().unscaledTime); }
  static double unscaledTimeAsDouble() { return s().unscaledTime; }
  // Real seconds since start-up (virtual seconds in headless runs).
  static float realtimeSinceStartup() { return static_cast<float>(s().realtime); }
  static double realtimeSinceStartupAsDouble() { return s().realtime; }
  static int64_t frameCount() { return s().frameCount; }
  // True while the engine runs FixedUpdate callbacks.
  static bool inFixedTimeStep() { return s().inFixedStep; }
  // The largest scaled time one frame may feed the fixed steps, so a stall cannot snowball.
  static float maximumDeltaTime() { return s().maximumDeltaTime; }
  static void set_maximumDeltaTime(float v) { s().maximumDeltaTime = v; }

  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State& s();
};

}  // namespace eng
