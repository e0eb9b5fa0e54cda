/*
 * Assembles the object tree of a shooting turret kind under a given root and stores handles to the
 * parts in the turret component. MakeShooterKind picks the layout by kind number: one barrel, twin
 * barrels on one aim, or two barrels that aim separately, with extra parts added for a few kinds.
 * Points and flashes hang below the aim object, so they follow when it turns. Offsets, frames and
 * animation speed come from the BattlePrefabs passed in.
 */
#include "turrets/ShooterTemplates.h"

#include <string>

#include "battle/board/LookTarget.h"
#include "battle/effects/BattlePrefabs.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"
#include "turrets/FireAction.h"
#include "turrets/Turret06.h"
#include "turrets/Turret07.h"
#include "turrets/Turret08.h"
#include "turrets/Turret09.h"
#include "turrets/Turret10.h"
#include "turrets/Turret13.h"
#include "turrets/Turret16.h"
#include "turrets/Turret19.h"
#include "turrets/Turret20.h"
#include "turrets/Turret22.h"
#include "turrets/Turret23.h"
#include "turrets/Turret25.h"
#include "turrets/Turret26.h"
#include "turrets/Turret29.h"
#include "turrets/Turret30.h"
#include "turrets/Turret35.h"
#include "turrets/Turret36.h"
#include "turrets/Turret37.h"
#include "turrets/Turret38.h"
#include "turrets/Turret41.h"
#include "turrets/Turret43.h"
#include "turrets/Turret48.h"
#include "turrets/Turret49.h"
#include "turrets/Turret51.h"
#include "turrets/Turret53.h"
#include "turrets/Turret55.h"
#include "turrets/Turret58.h"
#include "turrets/Turret59.h"

using eng::GameObject;

namespace {

XW_TOOL::Ui_Sprite_Animation_Script* AddAnim(GameObject* parent, const std::string& name, const BattlePrefabs& d) {
  GameObject* go = GameObject::Create(name, parent);
  auto* a = go->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>(d.flashFrames);
  a->mSpeed = d.flashSpeed;
  // The animation waits for its owner to call Play instead of starting by itself.
  a->isStartPlay = false;
  return a;
}

// The flash takes two objects: the outer one carries the position and the FireAction, the inner
// "Ani" carries the frames. FireAction::Stop can therefore hide the picture without switching off
// the FireAction's object.
FireAction* AddFlash(GameObject* parent, const std::string& name, eng::Vector3 at, const BattlePrefabs& d) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().localPosition = at;
  auto* f = go->AddComponent<FireAction>();
  f->mSpriteAni = AddAnim(go, "Ani", d);
  return f;
}

// One aim with one barrel. T must have mLook, mFirePoint and mFire, the last able to hold a
// FireAction. Fire point and flash share the same offset, so the flash appears where the shot
// leaves.
template <class T>
T* Single(GameObject* root, const BattlePrefabs& d) {
  auto* t = root->AddComponent<T>();
  GameObject* look = GameObject::Create("Look", root);
  t->mLook = look->AddComponent<LookTarget>();
  GameObject* fp = GameObject::Create("FirePoint", look);
  fp->transform().localPosition = {0, d.firePointY, 0};
  t->mFirePoint = fp;
  t->mFire = AddFlash(look, "Fire", {0, d.firePointY, 0}, d);
  return t;
}

// Two flashes on a single aim, set apart by barrelX to either side: with barrelX 12 they sit at x
// -12 and 12. No fire point is made, so T needs only mLook, mFire1 and mFire2.
template <class T>
T* Twin(GameObject* root, const BattlePrefabs& d) {
  auto* t = root->AddComponent<T>();
  GameObject* look = GameObject::Create("Look", root);
  t->mLook = look->AddComponent<LookTarget>();
  t->mFire1 = AddFlash(look, "Fire1", {-d.barrelX, d.firePointY, 0}, d);
  t->mFire2 = AddFlash(look, "Fire2", {d.barrelX, d.firePointY, 0}, d);
  return t;
}

// One barrel of the two-target kinds: its own aim, fire point and flash.
void Barrel(GameObject* root, const std::string& n, float x, const BattlePrefabs& d, eng::Handle<LookTarget>& look,
            eng::Handle<GameObject>& point, eng::Handle<FireAction>& fire) {
  GameObject* l = GameObject::Create("Look" + n, root);
  // The sideways offset sits on the aim object, so each barrel turns about its own centre; the
  // point and flash below it need only the forward offset.
  l->transform().localPosition = {x, 0, 0};
  // The handles are references to the turret's own fields, so the caller decides which slot this
  // barrel fills.
  look = l->AddComponent<LookTarget>();
  GameObject* fp = GameObject::Create("FirePoint" + n, l);
  fp->transform().localPosition = {0, d.firePointY, 0};
  point = fp;
  fire = AddFlash(l, "Fire" + n, {0, d.firePointY, 0}, d);
}

// T needs mLook, mFirePoint and mFire fields numbered 1 and 2. Each pair hangs from its own aim,
// so the two barrels can face different monsters.
template <class T>
T* TwoTargets(GameObject* root, const BattlePrefabs& d) {
  auto* t = root->AddComponent<T>();
  Barrel(root, "1", -d.barrelX, d, t->mLook1, t->mFirePoint1, t->mFire1);
  Barrel(root, "2", d.barrelX, d, t->mLook2, t->mFirePoint2, t->mFire2);
  return t;
}

}  // namespace

// The caller must check the result: a number with no case gives null and leaves root untouched. A
// new kind needs its case here, and its class must have the fields the chosen layout fills.
TurretBase* MakeShooterKind(int id, GameObject* root, const BattlePrefabs& d) {
  switch (id) {
    case 6:
      return Single<Turret06>(root, d);
    case 7:
      return Single<Turret07>(root, d);
    case 8: {
      auto* t = Twin<Turret08>(root, d);
      // Placed under root and not under the aim, so the wind does not turn with the barrels.
      t->mAnim = AddAnim(root, "Wind", d);
      return t;
    }
    case 9:
      return Single<Turret09>(root, d);
    case 10:
      return Single<Turret10>(root, d);
    case 13:
      return Single<Turret13>(root, d);
    case 16:
      return Single<Turret16>(root, d);
    case 19: {
      auto* t = Single<Turret19>(root, d);
      t->mUISpriteAction = AddAnim(root, "Rage", d);
      return t;
    }
    case 20: {
      auto* t = Twin<Turret20>(root, d);
      t->mUISpriteAction = AddAnim(root, "Rage", d);
      return t;
    }
    case 22:
      return TwoTargets<Turret22>(root, d);
    case 23:
      return Single<Turret23>(root, d);
    case 25:
      return Single<Turret25>(root, d);
    case 26:
      return Single<Turret26>(root, d);
    case 29:
      return Single<Turret29>(root, d);
    case 30:
      return Single<Turret30>(root, d);
    case 35:
      return Single<Turret35>(root, d);
    case 36: {
      // Built by hand because mFire takes a bare sprite animation here, where Single would supply
      // a FireAction. The animation gets no offset of its own and stays at the aim's origin, while
      // the fire point is moved forward.
      auto* t = root->AddComponent<Turret36>();
      GameObject* look = GameObject::Create("Look", root);
      t->mLook = look->AddComponent<LookTarget>();
      GameObject* fp = GameObject::Create("FirePoint", look);
      fp->transform().localPosition = {0, d.firePointY, 0};
      t->mFirePoint = fp;
      t->mFire = AddAnim(look, "Fire", d);
      return t;
    }
    case 37:
      return Single<Turret37>(root, d);
    case 38:
      return Single<Turret38>(root, d);
    case 41:
      return Single<Turret41>(root, d);
    case 43:
      return Single<Turret43>(root, d);
    case 48:
      return Single<Turret48>(root, d);
    case 49:
      return TwoTargets<Turret49>(root, d);
    case 51:
      return Single<Turret51>(root, d);
    case 53:
      return Single<Turret53>(root, d);
    case 55:
      return Single<Turret55>(root, d);
    case 58: {
      auto* t = root->AddComponent<Turret58>();
      // Barrels 1 and 2 share the first aim, 3 and 4 the second.
      Barrel(root, "1", -d.barrelX, d, t->mLook1, t->mFirePoint1, t->mFire1);
      // The second aim's first barrel goes into slot 3, although its objects are named FirePoint2
      // and Fire2. Go by the fields, not the object names, when looking for a barrel.
      Barrel(root, "2", d.barrelX, d, t->mLook2, t->mFirePoint3, t->mFire3);
      // Both aims are read back through handles the two Barrel calls have just filled, so those
      // calls must come first.
      GameObject* l1 = t->mLook1->gameObject();
      GameObject* l2 = t->mLook2->gameObject();
      GameObject* fp2 = GameObject::Create("FirePoint2", l1);
      // Counted from the aim object, not from root: with barrelX 20 the first aim is at -20, which
      // puts barrel 2 at -10 while the aim is unturned.
      fp2->transform().localPosition = {d.barrelX / 2, d.firePointY, 0};
      t->mFirePoint2 = fp2;
      t->mFire2 = AddFlash(l1, "Fire2", {d.barrelX / 2, d.firePointY, 0}, d);
      GameObject* fp4 = GameObject::Create("FirePoint4", l2);
      fp4->transform().localPosition = {d.barrelX / 2, d.firePointY, 0};
      t->mFirePoint4 = fp4;
      t->mFire4 = AddFlash(l2, "Fire4", {d.barrelX / 2, d.firePointY, 0}, d);
      return t;
    }
    case 59:
      return Single<Turret59>(root, d);
    default:
      return nullptr;
  }
}
