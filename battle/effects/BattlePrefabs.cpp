#include "battle/effects/BattlePrefabs.h"

#include <nlohmann/json.hpp>

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/effects/AnimationFlash.h"
#include "battle/effects/Bullet.h"
#include "battle/effects/Fire_Explosion.h"
#include "battle/effects/Flame.h"
#include "battle/effects/Fusion.h"
#include "battle/effects/Hit_Bullet.h"
#include "battle/effects/Ice.h"
#include "battle/effects/Line_Spark.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Spark.h"
#include "battle/effects/Summon.h"
#include "battle/effects/TextDamage.h"
#include "battle/effects/UI_LineSprite.h"
#include "battle/effects/Wk_BatteryOff.h"
#include "battle/effects/Wk_Blood.h"
#include "battle/effects/Wk_BobyBoom.h"
#include "battle/effects/Wk_BossDie.h"
#include "battle/effects/Wk_Fire_Explosion01.h"
#include "battle/effects/Wk_Monster_End.h"
#include "battle/effects/Wk_Monster_Start.h"
#include "battle/effects/Wk_Plus.h"
#include "battle/effects/Wk_SpLevelUp.h"
#include "battle/effects/Wk_Summont2.h"
#include "battle/effects/Wk_Twins.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"

using eng::GameObject;
using nlohmann::json;
using Kind = Recycle_Obj::OBJ_NAME;

namespace {

// The board view draws an effect's current frame by number, so its animator counts the template's
// frames instead of holding pictures.
XW_TOOL::Ui_Sprite_Animation_Script* AddAnim(GameObject* parent, const std::string& name, const json& d,
                                             bool defaultLoop = false) {
  GameObject* go = GameObject::Create(name, parent);
  auto* a = go->AddComponent<XW_TOOL::Ui_Sprite_Animation_Script>(d.value("frames", 8));
  a->animationName = name;
  a->mSpeed = d.value("speed", 25.0f);
  a->isLoop = d.value("loop", defaultLoop);
  // Pooled effects start their animation themselves in Play.
  a->isStartPlay = false;
  go->SetActive(false);
  return a;
}

template <class T>
T* AddFlash(GameObject* root, const json& d) {
  auto* f = root->AddComponent<T>();
  f->uiAni = AddAnim(root, "Ani", d);
  return f;
}

void AddCollider(GameObject* root, const json& d) {
  if (!d.contains("collider")) return;
  const json& c = d["collider"];
  if (c.contains("circle")) {
    auto* cc = root->AddComponent<eng::CircleCollider2D>();
    cc->radius = c["circle"].get<float>();
    cc->set_enabled(false);
  } else if (c.contains("box")) {
    auto* bc = root->AddComponent<eng::BoxCollider2D>();
    bc->size = {c["box"][0].get<float>(), c["box"][1].get<float>()};
    bc->set_enabled(false);
  }
}

Recycle_Obj* MakeEffect(Kind k, GameObject* root, const json& d) {
  switch (k) {
    case Kind::Bullet: {
      auto* b = root->AddComponent<Bullet>();
      b->mImgBullet = GameObject::Create("Img", root);
      return b;
    }
    case Kind::Bullet_Hit:
      return AddFlash<Hit_Bullet>(root, d);
    case Kind::Fire_Explosion:
      AddCollider(root, d);
      return AddFlash<Fire_Explosion>(root, d);
    case Kind::Fire_Explosion01:
      AddCollider(root, d);
      return AddFlash<Wk_Fire_Explosion01>(root, d);
    case Kind::Wk_BobyBoom:
      AddCollider(root, d);
      return AddFlash<Wk_BobyBoom>(root, d);
    case Kind::Fusion: {
      auto* f = AddFlash<Fusion>(root, d);
      f->subImg = GameObject::Create("Sub", root);
      return f;
    }
    case Kind::Summon:
      return AddFlash<Summon>(root, d);
    case Kind::TextDamage:
      return root->AddComponent<TextDamage>();
    case Kind::Line_Spark1:
    case Kind::Line_Spark2:
    case Kind::Line_Spark3:
    case Kind::All_Spark: {
      auto* s = root->AddComponent<Line_Spark>();
      GameObject* line = GameObject::Create("Line", root);
      auto* l = line->AddComponent<UI_LineSprite>();
      l->spriteCount = d.value("lineFrames", 4);
      l->speed = d.value("speed", 25.0f);
      l->recycle_Obj = s;
      line->SetActive(false);
      s->mUI_LineSprite = l;
      return s;
    }
    case Kind::Flame: {
      auto* f = root->AddComponent<Flame>();
      f->mAnim = AddAnim(root, "Ani", d, true);
      return f;
    }
    case Kind::Spark1:
    case Kind::Spark2:
    case Kind::Spark3:
      return AddFlash<Spark>(root, d);
    case Kind::Ice: {
      auto* ice = root->AddComponent<Ice>();
      json anims = d.value("animations", json::object());
      ice->mAnimHit = AddAnim(root, "Hit", anims.value("Hit", json::object()));
      ice->mAnimBreak = AddAnim(root, "Break", anims.value("Break", json::object()));
      GameObject* active = GameObject::Create("Active", root);
      active->SetActive(false);
      ice->mActive = active;
      return ice;
    }
    case Kind::Blood:
      return AddFlash<Wk_Blood>(root, d);
    case Kind::Plus:
      return AddFlash<Wk_Plus>(root, d);
    case Kind::Summont2: {
      auto* s = root->AddComponent<Wk_Summont2>();
      s->mUiSprAni = AddAnim(root, "Ani", d);
      return s;
    }
    case Kind::BossDie:
      return AddFlash<Wk_BossDie>(root, d);
    case Kind::BatteryOff:
      return AddFlash<Wk_BatteryOff>(root, d);
    case Kind::SpLevelUp:
      return AddFlash<Wk_SpLevelUp>(root, d);
    case Kind::Monster_End:
      return AddFlash<Wk_Monster_End>(root, d);
    case Kind::Monster_Start:
      return AddFlash<Wk_Monster_Start>(root, d);
    case Kind::Wk_Twins:
      return AddFlash<Wk_Twins>(root, d);
    default:
      // The kinds of the skill effects come with the turret kinds that use them.
      return nullptr;
  }
}

}  // namespace

bool BattlePrefabs::Build(GameObject* holder) {
  auto data = eng::Resources::LoadJson("Prefab/Battle/Templates");
  if (!data) {
    eng::Log::Error("BattlePrefabs: the template data \"Prefab/Battle/Templates\" cannot be read");
    return false;
  }
  holder->SetActive(false);
  const json& effectsData = (*data)["effects"];
  for (int i = 0; i < Recycle_Obj::kKindCount; ++i) {
    Kind k = static_cast<Kind>(i);
    const char* name = Recycle_Obj::KindName(k);
    json d = effectsData.value(name, json::object());
    GameObject* root = GameObject::Create(name, holder);
    Recycle_Obj* r = MakeEffect(k, root, d);
    if (!r) {
      eng::DestroyImmediate(root);
      continue;
    }
    r->objName = k;
    effects[i] = root;
  }
  const json& m = (*data)["monster"];
  {
    GameObject* go = GameObject::Create("Monster", holder);
    go->set_tag("MONSTER");
    // Monsters never react to each other: their layer skips monster pairs in the trigger pass.
    go->layer = kMonsterLayer;
    eng::Physics2D::IgnoreLayerCollision(kMonsterLayer, kMonsterLayer);
    auto* mon = go->AddComponent<Monster>();
    go->AddComponent<eng::CircleCollider2D>();
    GameObject* img = GameObject::Create("Image", go);
    mon->mImage = img;
    mon->mImageSize = {m["imageSize"][0].get<float>(), m["imageSize"][1].get<float>()};
    mon->mSpriteCount = m.value("spriteCount", 1);
    monster = go;
  }
  {
    const json& t = (*data)["tile"];
    GameObject* go = GameObject::Create("Tile", holder);
    auto* tileC = go->AddComponent<Tile>();
    GameObject* icon = GameObject::Create("BuffIcon", go);
    icon->SetActive(false);
    tileC->mIconBuff = icon;
    json ad{{"frames", t.value("buffFrames", 4)}, {"speed", t.value("buffSpeed", 10.0f)}, {"loop", true}};
    tileC->mBuffAction = AddAnim(go, "BuffAni", ad, true);
    tile = go;
  }
  mask = GameObject::Create("TileMask", holder);
  for (int i = 0; i < 8; ++i) lines[i] = GameObject::Create("Line" + std::to_string(i), holder);
  const json& tu = (*data)["turret"];
  firePointY = tu["firePoint"][1].get<float>();
  flashFrames = tu["flash"].value("frames", 4);
  flashSpeed = tu["flash"].value("speed", 30.0f);
  barrelX = std::fabs(tu["barrels"][0][0].get<float>());
  return true;
}

BattlePrefabs::Side BattlePrefabs::BuildSide(GameObject* parent, const std::string& name) const {
  Side s;
  s.root = GameObject::Create(name, parent);
  GameObject* boardGo = GameObject::Create("Board", s.root);
  GameObject* playerGo = GameObject::Create("Player", s.root);
  s.player = playerGo->AddComponent<Player>();
  // Parents first, so the board wakes with its wiring in place.
  GameObject* tiles = GameObject::Create("Tiles", boardGo);
  GameObject* linesGo = GameObject::Create("Lines", boardGo);
  GameObject* turrets = GameObject::Create("Turrets", boardGo);
  GameObject* mobs = GameObject::Create("Monsters", boardGo);
  std::array<GameObject*, 5> layers{};
  for (int i = 0; i < 5; ++i) layers[i] = GameObject::Create("Layer" + std::to_string(i), boardGo);
  GameObject* poolGo = GameObject::Create("Recycle", boardGo);
  s.pool = poolGo->AddComponent<RecycleCtr>();
  for (int i = 0; i < Recycle_Obj::kKindCount; ++i) s.pool->mPrefabs[i] = effects[i];
  s.board = boardGo->AddComponent<Board>();
  Board* b = s.board;
  b->mPlayer = s.player;
  b->mPrefabMob = monster;
  b->mPrefabTile = tile;
  b->mPrefabTileMask = mask;
  b->mParentTile = tiles;
  b->mParentLine = linesGo;
  b->mParentTurrets = turrets;
  b->prarentMob = mobs;
  for (int i = 0; i < 8; ++i) b->mPrefabLines[i] = lines[i];
  b->recycleCtr = s.pool;
  for (int i = 0; i < 5; ++i) b->GameLayers[i] = layers[i];
  s.player->_gameBoard = b;
  return s;
}
