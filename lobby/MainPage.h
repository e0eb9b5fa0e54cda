#pragma once
#include "engine/object/Component.h"

// What every page of the main screen shares: when it is shown it slides in from the right when the page
// before it had a lower index, else from the left, and settles in one second.
class MainPage : public eng::Component {
  ENG_COMPONENT(MainPage)

 public:
  static constexpr float kSlide = 1440;

  void OnEnable() override;
  void Update() override;
  float slideTime() const { return time_; }

 protected:
  float time_ = 0;
  float from_ = 0;
};
