#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

// The frame clock of a pooled effect's animation: frame count and speed come from the effect's
// template data, so headless and windowed runs step the same frames. It follows the toolkit's
// sprite-frame animator rule for rule (one frame step per call once the gathered time passes 1,
// the finish and target-frame messages) and stands in for it until the battle's templates carry
// that animator; the effects only use the calls below.
class EffectAnimation : public eng::Component {
  ENG_COMPONENT(EffectAnimation)

 public:
  static constexpr const char* FINISH_METHOD_NAME = "FINISH_ANIMATION_EVENT";
  static constexpr const char* TARGET_INDEX_METHOD_NAME = "TARGET_INDEX_ANIMATION_EVENT";

  std::string animationName = "Empty";
  bool isStartPlay = true;
  bool isLoop = false;
  int frameCount = 1;
  float mSpeed = 1;
  eng::Handle<eng::GameObject> msgTarget;
  bool isFinishMessage = false;
  bool isTargetIndexMessage = false;
  std::vector<int> targetIndexs;

  void Start() override;
  void Play(bool loop);
  void Play();
  void Off();
  void Resume() { mIsPlaying = true; }
  void Stop() { mIsPlaying = false; }
  void FreezeImage(int index);
  void UpdateSprite(float dt);
  int sprIndex() const { return mSprIndex; }
  bool isPlaying() const { return mIsPlaying; }
  // Seconds one pass takes at the current speed (frame count steps of just over 1 / speed).
  float PassSeconds(float step) const;

 private:
  int mSprIndex = 0;
  bool mIsPlaying = false;
  float _time = 0;
};
