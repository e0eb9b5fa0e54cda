#pragma once
#include "battle/board/FireAction.h"
#include "battle/board/LookTarget.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretParts.h"

// Kind 22: twin random barrels. Each barrel keeps its own random target and both fire together;
// the shot timer runs and restarts with or without targets.
class Turret22 : public TurretBase {
  ENG_COMPONENT(Turret22)

 public:
  static TurretBase* Make(TurretParts& parts) { return MakeTwin<Turret22>(parts); }
  // The two barrels, each with its own aim, fire point and flash.
  template <class T>
  static T* MakeTwin(TurretParts& parts);
  eng::Handle<eng::GameObject> mTarget1;
  eng::Handle<LookTarget> mLook1;
  eng::Handle<eng::GameObject> mFirePoint1;
  eng::Handle<FireAction> mFire1;
  eng::Handle<eng::GameObject> mTarget2;
  eng::Handle<LookTarget> mLook2;
  eng::Handle<eng::GameObject> mFirePoint2;
  eng::Handle<FireAction> mFire2;
  float time1 = 0;  // never used

  void Start() override;
  void UpdateTurret(float dt) override;
  void Boom(eng::GameObject* target) override { StandardHit(target); }

  // The targeting of the two-target kinds (22, 49, 58): each target is drawn when it is missing,
  // and the second once more when both came out the same.
  void DrawTwoTargets(eng::Handle<eng::GameObject>& t1, eng::Handle<eng::GameObject>& t2) const;
  static void Aim(LookTarget* look, eng::GameObject* target, float dt);
  static eng::Vector3 PointOf(const eng::Handle<eng::GameObject>& firePoint, eng::Vector3 fallback);
};

template <class T>
T* Turret22::MakeTwin(TurretParts& parts) {
  auto* t = parts.Add<T>();
  LookTarget* l1 = parts.Look("Look1");
  LookTarget* l2 = parts.Look("Look2");
  t->mLook1 = l1;
  t->mFirePoint1 = parts.Point("FirePoint1", l1);
  t->mFire1 = parts.Flash("Fire1", l1);
  t->mLook2 = l2;
  t->mFirePoint2 = parts.Point("FirePoint2", l2);
  t->mFire2 = parts.Flash("Fire2", l2);
  return t;
}
