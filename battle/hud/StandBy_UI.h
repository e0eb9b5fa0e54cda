#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace eng {
class RectTransform;
class Image;
}  // namespace eng

// The banner of the ready phase: the ready label slides in; in the start mode the start label
// slides in while the ready label snaps back and the background changes colour.
class StandBy_UI : public eng::Component {
  ENG_COMPONENT(StandBy_UI)

 public:
  static constexpr int READY = 0;
  static constexpr int START = 1;

  int mode = -1;
  eng::Handle<eng::RectTransform> mReady, mStart;
  eng::Handle<eng::Image> mBg;
  eng::Vector3 StartPostion{-800, 0, 0}, EndPostion{0, 0, 0};
  float time = 0;
  eng::Color StartColor{0, 0, 0, 0.6f}, EndColor{0.1f, 0.4f, 0.1f, 0.6f};

  void ChangeMode(int StanbyMode);
  void OnEnable() override;
  void Update() override;
  // One animation step of `dt` seconds (the frame update calls it).
  void Step(float dt);
};
