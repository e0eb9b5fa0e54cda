/*
 * Keeps a picture at a set distance from its target, on the line between the two, and destroys its
 * own object once the target is gone.
 */
#include "battle/effects/Worm.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void Worm::Init(eng::GameObject* target, eng::SpritePtr sprite) {
  mTarget = target;
  if (eng::Image* img = mImg.get()) {
    img->set_sprite(std::move(sprite));
    img->SetNativeSize();
  }
  if (!target) return;
  transform().localScale = target->transform().localScale;
  eng::RectTransform* rt = eng::RectTransform::Of(target);
  // A target 100 wide gives a distance of 40; one without a RectTransform gives 0.
  mTargetWidth = 0.4f * (rt ? rt->rect().width : 0.0f);
}

void Worm::UpdateFollow(float dt) {
  eng::GameObject* target = mTarget.get();
  if (!target) {
    eng::Destroy(gameObject());
    return;
  }
  eng::Vector3 targetPos = target->transform().position();
  eng::Vector3 pos = transform().position();
  // The follower moves in the screen's plane: depth plays no part in the direction.
  eng::Vector2 d = (eng::Vector2(pos) - eng::Vector2(targetPos)).normalized();
  mTime += 10 * dt;
  eng::Vector3 goal = eng::Vector2(targetPos) + d * mTargetWidth;
  pos.z = 0;
  transform().set_position(pos + (goal - pos) * eng::Mathf::Clamp01(mTime));
  // The fraction passes 1 after about 0.1 s, when the picture sits on its goal, and then starts
  // again from 0.
  if (mTime > 1) mTime = 0;
}
