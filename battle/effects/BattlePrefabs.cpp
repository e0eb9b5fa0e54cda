/*
 * Builds the battle's template objects from JSON and then assembles battle sides that refer to
 * them. Build has to succeed before BuildSide is used, because BuildSide copies the handles Build
 * stored into the board and its pool. The number of an effect kind is the shared index of the kind
 * table, the effects array and the pool's prefab array. Sides share the templates, but each gets
 * its own board, player, pool, layers and snow overlay.
 */
#include "battle/effects/BattlePrefabs.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "battle/effects/EffectKinds.h"
#include "battle/effects/EffectParts.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/Wk_Snow.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"

using eng::GameObject;
using nlohmann::json;

namespace {
// A picture by its resource path; null where the art is not there (the headless runs need none).
eng::SpritePtr Picture(const std::string& path) {
  return eng::SpriteCache::Exists(path) ? eng::SpriteCache::Load(path) : nullptr;
}

// Numbered frames prefix00, prefix01, ...; empty unless every frame is there, so a tile without
// art keeps its counted frames.
std::vector<eng::SpritePtr> Frames(const std::string& prefix, int count) {
  std::vector<eng::SpritePtr> out;
  for (int i = 0; i < count; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%02d", i);
    eng::SpritePtr s = Picture(prefix + n);
    if (!s) return {};
    out.push_back(std::move(s));
  }
  return out;
}
}  // namespace

bool BattlePrefabs::Build(GameObject* holder) {
  auto data = eng::Resources::LoadJson("Prefab/Battle/Templates");
  if (!data) {
    eng::Log::Error("BattlePrefabs: the template data \"Prefab/Battle/Templates\" cannot be read");
    return false;
  }
  // Switched off before anything is created under it, so even templates that are active themselves
  // stay inactive in the hierarchy.
  holder->SetActive(false);
  const json& effectsData = (*data)["effects"];
  for (const EffectKind& e : EffectKinds::All()) {
    // A kind without a make function keeps a null handle in its slot, and BuildSide passes that
    // null on to the pool.
    if (!e.built()) continue;
    // A kind absent from the effects data gets an empty section, so its maker falls back to
    // default frame counts and speeds instead of failing.
    json d = effectsData.value(e.name, json::object());
    GameObject* root = GameObject::Create(e.name, holder);
    EffectParts parts(root, d);
    Recycle_Obj* r = e.make(parts);
    // The makers leave objName alone. Setting it here keeps kinds that share a class apart, such
    // as Spark1, Spark2 and Spark3.
    r->objName = e.kind;
    effects[static_cast<int>(e.kind)] = root;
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
    // The picture size has no fallback, unlike the sprite count below, so the data must hold two
    // numbers here.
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
    // A small section built from the tile's values lets the tile reuse EffectParts. It has no
    // "animations" entry, so Anim reads frames, speed and loop directly from it.
    json ad{{"frames", t.value("buffFrames", 4)}, {"speed", t.value("buffSpeed", 10.0f)}, {"loop", true}};
    // The board view draws the buff animation's current frame and the icon of the shown kind.
    tileC->mBuffAction = EffectParts(go, ad).Anim("BuffAni", nullptr, true);
    // Same key and default as the animation above, so a counted frame number is also a valid index
    // into the picture lists whenever those are filled.
    int frames = t.value("buffFrames", 4);
    tileC->mSprBufIconAtk = Picture("Sprite/Tile/BuffIcon_Atk");
    tileC->mSprBufIconSpd = Picture("Sprite/Tile/BuffIcon_Spd");
    tileC->mSprBufIconAll = Picture("Sprite/Tile/BuffIcon_All");
    tileC->mSprBufAtks = Frames("Sprite/Tile/BuffAtk_", frames);
    tileC->mSprBufSpds = Frames("Sprite/Tile/BuffSpd_", frames);
    tileC->mSprBufAlls = Frames("Sprite/Tile/BuffAll_", frames);
    tile = go;
  }
  mask = GameObject::Create("TileMask", holder);
  for (int i = 0; i < 8; ++i) lines[i] = GameObject::Create("Line" + std::to_string(i), holder);
  return true;
}

// Only reads the templates, so it can run once for each side of a battle. The returned pointers
// refer to objects that live under `parent`.
BattlePrefabs::Side BattlePrefabs::BuildSide(GameObject* parent, const std::string& name) const {
  Side s;
  s.root = GameObject::Create(name, parent);
  GameObject* boardGo = GameObject::Create("Board", s.root);
  GameObject* playerGo = GameObject::Create("Player", s.root);
  // The player component is made before the board so the board can be given it; the link back from
  // player to board waits until the end, when both exist.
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
  // Copied slot for slot, because both arrays are indexed by the number of the effect kind.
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
  {
    // The snow overlay is the board's own, hidden until its snow mode goes on.
    GameObject* snowGo = GameObject::Create("Wk_Snow", boardGo);
    auto* snow = snowGo->AddComponent<Wk_Snow>();
    // The Snow row of the kind table has no maker, so Build never makes or labels this effect; it
    // is created and given its kind by hand.
    snow->objName = Recycle_Obj::OBJ_NAME::Snow;
    // The picture may be null when the art is absent, which leaves the overlay without a sprite
    // but still wired to the board.
    snow->imageUi.sprite = Picture("Sprite/Effect/Snow");
    snowGo->SetActive(false);
    b->Wk_Snow = snow;
  }
  for (int i = 0; i < 5; ++i) b->GameLayers[i] = layers[i];
  s.player->_gameBoard = b;
  return s;
}
