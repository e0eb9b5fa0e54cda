#include "battle/board/BoardView.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Recycle_Obj.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/render/Sprite.h"
#include "turrets/TurretBase.h"

using eng::Vector2;

namespace {
// Sprites by path, looked up once; a missing picture is remembered as missing.
const eng::Sprite* Find(const std::string& path) {
  static std::unordered_map<std::string, eng::SpritePtr> cache;
  auto it = cache.find(path);
  if (it == cache.end())
    it = cache.emplace(path, eng::SpriteCache::Exists(path) ? eng::SpriteCache::Load(path) : nullptr).first;
  return it->second.get();
}

std::string Numbered(const char* prefix, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}
}  // namespace

void BoardView::Sprite(eng::UiDraw& d, const eng::Transform& t, const char* path, Vector2 size, Vector2 offset,
                       eng::Color c) {
  const eng::Sprite* s = Find(path);
  if (!s || !s->texture) return;
  eng::TextureId tex = s->texture->IdFor(d.renderer());
  if (!tex) return;
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  d.Begin(t, d.alpha());
  Vector2 mn{offset.x - size.x / 2, offset.y - size.y / 2}, mx{offset.x + size.x / 2, offset.y + size.y / 2};
  d.Quad(tex, mn, mx, s->x / tw, s->y / th, (s->x + s->w) / tw, (s->y + s->h) / th, c);
  ++drawn_;
}

void BoardView::Draw(eng::UiDraw& d) {
  drawn_ = 0;
  Game* g = Game::Instance();
  if (!g) return;
  if (Board* b = g->mEnemyBoard.get()) DrawBoard(d, *b);
  if (Board* b = g->mMyBoard.get()) DrawBoard(d, *b);
}

void BoardView::DrawBoard(eng::UiDraw& d, Board& b) {
  if (!b.gameObject()->activeInHierarchy()) return;
  for (auto& h : b.mTiles)
    if (Tile* t = h.get(); t && t->gameObject()->activeInHierarchy())
      Sprite(d, t->transform(), t->isUse ? "Sprite/Tile/Tile" : "Sprite/Tile/Tile_Lock", {116, 116}, {},
             t->mBuffMode > 0 ? eng::Color{0.8f, 1, 0.8f, 1} : eng::Color::white());
  for (auto& h : b.mListLineObject)
    if (eng::GameObject* l = h.get(); l && l->activeInHierarchy()) {
      const std::string& n = l->name();
      if (n.size() == 5 && n.starts_with("Line")) {
        std::string path = std::string("Sprite/Path/Line_") + n[4];
        Sprite(d, l->transform(), path.c_str(), {120, 120});
      }
    }
  for (TurretBase* t : b.GetTurrets()) {
    if (!t->gameObject()->activeInHierarchy()) continue;
    std::string body = Numbered("Sprite/Turret/Turret_", t->ID);
    Sprite(d, t->transform(), body.c_str(), {100, 100});
    if (t->mergeLevel >= 1 && t->mergeLevel <= 10) {
      std::string pips = Numbered("Sprite/Turret/MergeLevel_", t->mergeLevel);
      Sprite(d, t->transform(), pips.c_str(), {100, 24}, {0, -44});
    }
  }
  for (auto& h : b.listMonster) {
    Monster* m = h.get();
    if (!m || !m->gameObject()->activeInHierarchy()) continue;
    bool boss = m->GetMobType() == Monster::kBossType;
    std::string body = boss ? "Sprite/Monster/Boss" : Numbered("Sprite/Monster/Mob_", std::max(1, m->mIconAtlas));
    Vector2 size = boss ? Vector2{110, 110} : Vector2{72, 72};
    Sprite(d, m->transform(), body.c_str(), size);
    if (m->GetBaseHp() > 0) {
      float f = std::clamp(static_cast<float>(m->GetHp()) / static_cast<float>(m->GetBaseHp()), 0.0f, 1.0f);
      Sprite(d, m->transform(), "Sprite/UI/White", {60, 8}, {0, size.y / 2 + 6}, eng::Color{0.1f, 0.1f, 0.1f, 0.8f});
      Sprite(d, m->transform(), "Sprite/UI/White", {60 * f, 8}, {-30 + 30 * f, size.y / 2 + 6},
             eng::Color{0.9f, 0.2f, 0.2f, 1});
    }
  }
  // Effects: every playing pooled object under the board, by its kind's frames.
  for (Recycle_Obj* r : b.gameObject()->GetComponentsInChildren<Recycle_Obj>(false)) {
    if (!r->IsPlaying) continue;
    const char* kind = Recycle_Obj::KindName(r->objName);
    if (r->objName == Recycle_Obj::OBJ_NAME::Bullet) {
      Sprite(d, r->transform(), "Sprite/Effect/Bullet", {24, 24});
      continue;
    }
    XW_TOOL::Ui_Sprite_Animation_Script* a =
        r->gameObject()->GetComponentInChildren<XW_TOOL::Ui_Sprite_Animation_Script>(false);
    if (!a) continue;
    std::string base = std::string("Sprite/Effect/") + kind + "_";
    if (a->gameObject() != r->gameObject() && a->gameObject()->name() != "Ani" && a->gameObject()->name() != "Line")
      base += a->gameObject()->name() + "_";
    std::string frame = Numbered(base.c_str(), a->sprIndex());
    Sprite(d, a->transform(), frame.c_str(), {96, 96});
  }
}
