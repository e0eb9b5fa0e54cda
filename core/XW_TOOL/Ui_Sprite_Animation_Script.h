#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace XW_TOOL {

// A frame-by-frame picture animation stepped by its owner through UpdateSprite: a frame step
// needs more than NEXT_TIME of gathered time (mSpeed x dt per call). A one-shot play tells its
// target when it ends and hides itself; listed frames can tell the target too.
class Ui_Sprite_Animation_Script : public eng::Component {
  ENG_COMPONENT(Ui_Sprite_Animation_Script)
 public:
  Ui_Sprite_Animation_Script() = default;
  // Frames counted without pictures, for owners that draw the current frame themselves (the
  // battle's board view draws its effects by frame number, and headless runs draw nothing): the
  // animator then takes and adds no picture, and steps, finishes and hides by the count. A frame
  // list, when one is set, still rules.
  explicit Ui_Sprite_Animation_Script(int frames) : mFrameCount(frames) {}

  std::string animationName = "Empty";
  bool isStartPlay = true;
  bool isLoop = false;
  eng::Handle<eng::Image> mImage;
  std::vector<eng::SpritePtr> mSprites;
  float mSpeed = 1;
  eng::Handle<eng::GameObject> msgTarget;
  bool isFinishMessage = false;
  bool isTargetIndexMessage = false;
  std::vector<int> targetIndexs;
  static constexpr const char* FINISH_METHOD_NAME = "FINISH_ANIMATION_EVENT";
  static constexpr const char* TARGET_INDEX_METHOD_NAME = "TARGET_INDEX_ANIMATION_EVENT";
  static constexpr float NEXT_TIME = 1.0f;

  int sprIndex() const { return mSprIndex; }
  bool isPlaying() const { return mIsPlaying; }
  // The frames of one pass: the pictures when there are any, else the counted frames.
  int frameCount() const { return mSprites.empty() ? mFrameCount : static_cast<int>(mSprites.size()); }

  void Play(bool loop);
  void Play();
  void Off();
  void Resume() { mIsPlaying = true; }
  void Stop() { mIsPlaying = false; }
  void FreezeImage(int index);
  void SetSprites(std::vector<eng::SpritePtr> sprites) { mSprites = std::move(sprites); }
  void SetSpeed(int speed) { mSpeed = static_cast<float>(speed); }
  void UpdateSprite(float dt);

  void Awake() override;
  void Start() override;

 private:
  void Show(int index);
  int mFrameCount = 0;
  int mSprIndex = 0;
  bool mIsPlaying = false;
  float _time = 0;
};

}  // namespace XW_TOOL
