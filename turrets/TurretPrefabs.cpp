#include "turrets/TurretPrefabs.h"

#include <string>

#include "battle/board/LookTarget.h"
#include "battle/effects/BattlePrefabs.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "turrets/FireAction.h"
#include "turrets/Turret01.h"
#include "turrets/Turret02.h"
#include "turrets/Turret03.h"
#include "turrets/Turret04.h"
#include "turrets/Turret05.h"

using eng::GameObject;

namespace {

FireAction* AddFlash(GameObject* parent, const std::string& name, eng::Vector3 at, const BattlePrefabs& d) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().localPosition = at;
  auto* f = go->AddComponent<FireAction>();
  GameObject* aniGo = GameObject::Create("Ani", go);
  auto* a = aniGo->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>(d.flashFrames);
  a->mSpeed = d.flashSpeed;
  a->isStartPlay = false;
  f->mSpriteAni = a;
  return f;
}

template <class T>
T* MakeShooter(GameObject* root, const BattlePrefabs& d) {
  auto* t = root->AddComponent<T>();
  GameObject* look = GameObject::Create("Look", root);
  t->mLook = look->AddComponent<LookTarget>();
  GameObject* fp = GameObject::Create("FirePoint", look);
  fp->transform().localPosition = {0, d.firePointY, 0};
  t->mFirePoint = fp;
  t->mFire = AddFlash(look, "Fire", {0, d.firePointY, 0}, d);
  return t;
}

}  // namespace

bool TurretPrefabs::IsBuilt(int id) { return id >= 1 && id <= 5; }

GameObject* TurretPrefabs::Get(int index, GameObject* holder, const BattlePrefabs& d) {
  if (index < 0 || index >= 63) return nullptr;
  if (made_[index]) return made_[index];
  int id = index + 1;
  char name[16];
  std::snprintf(name, sizeof name, "Turret%02d", id);
  GameObject* root = GameObject::Create(name, holder);
  TurretBase* t = nullptr;
  switch (id) {
    case 1:
      t = MakeShooter<Turret01>(root, d);
      break;
    case 2:
      t = MakeShooter<Turret02>(root, d);
      break;
    case 4:
      t = MakeShooter<Turret04>(root, d);
      break;
    case 5:
      t = MakeShooter<Turret05>(root, d);
      break;
    case 3: {
      auto* t3 = root->AddComponent<Turret03>();
      GameObject* look = GameObject::Create("Look", root);
      t3->mLook = look->AddComponent<LookTarget>();
      t3->mFire1 = AddFlash(look, "Fire1", {-d.barrelX, d.firePointY, 0}, d);
      t3->mFire2 = AddFlash(look, "Fire2", {d.barrelX, d.firePointY, 0}, d);
      t = t3;
      break;
    }
    default:
      t = root->AddComponent<TurretBase>();
      t->usePlainAttack = true;
      break;
  }
  t->ID = id;
  if (!IsBuilt(id) && warned_.insert(id).second)
    eng::Log::Warning("Turret kind {0} is not built yet; it plays with the plain attack", id);
  made_[index] = root;
  return root;
}
