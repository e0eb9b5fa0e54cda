#pragma once
#include "engine/core/Math.h"
#include "engine/object/Component.h"

// Rattles the board sideways between two points 10 units either side of where it started, while
// a scene binding keeps it playing.
class ShakeBoard : public eng::Component {
  ENG_COMPONENT(ShakeBoard)

 public:
  eng::Vector2 orijinPos{};
  bool isPlaying = false;
  float fTime = 0;
  bool isRight = false;
  eng::Vector2 right{};
  eng::Vector2 left{};
  float shakePower = 3;

  // Starts or stops the rattle; stopping puts the board back on its start point.
  void SetPlay(bool isPlay, float power);

  void Awake() override;
  void Start() override;
  void Update() override;
};
