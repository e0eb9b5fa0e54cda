#pragma once
#include "turrets/TurretBase.h"
#include "turrets/TurretParts.h"

// The kinds that fire the standard shot: one barrel with a muzzle flash, one target chosen by
// the kind's rule, one homing projectile per shot and the standard hit. A kind on this base
// names its targeting in FindTarget and adds only its own rules (a roll in Boom, a skill in
// OnMergeSkill, ...).
class ShooterTurret : public TurretBase {
  ENG_COMPONENT(ShooterTurret)

 public:
  eng::Handle<eng::GameObject> mTraget;  // the current target: a monster's object or none
  eng::Handle<LookTarget> mLook;
  eng::Handle<eng::GameObject> mFirePoint;
  eng::Handle<FireAction> mFire;

  // The kind's targeting rule over the current target (front unless a kind says otherwise).
  virtual eng::GameObject* FindTarget(eng::GameObject* current) { return FindFront(current); }
  // Runs after a projectile left; the base plays the muzzle flash.
  virtual void OnShot(eng::GameObject* target);

  void Start() override;
  // The standard shooter: the flash advances, and unless the turret is dragged or has no
  // target it aims, advances the shot timer and fires when the timer passes the interval.
  void UpdateTurret(float dt) override;
  // The standard hit.
  void Boom(eng::GameObject* target) override { StandardHit(target); }

  // The muzzle position in the world (the turret's own position without a fire point).
  eng::Vector3 FirePosition() const;

  // Adds a kind on this base to a template: the aiming part "Look", the fire point "FirePoint"
  // and the flash "Fire" from the kind's template section.
  template <class T>
  static T* MakeShooter(TurretParts& parts);
  static void AddShooterParts(ShooterTurret* t, TurretParts& parts);
};

template <class T>
T* ShooterTurret::MakeShooter(TurretParts& parts) {
  T* t = parts.template Add<T>();
  AddShooterParts(t, parts);
  return t;
}
