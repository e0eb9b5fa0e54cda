/*
 * Paints both battle boards from their live state, back to front, so the order of the calls is the
 * layering. Each Draw restarts the counters and passes the boards to DrawBoard, which lays down
 * tiles, path lines, turrets, buff icons, monsters, effects, lifted turrets and snow. Sprites end
 * in Picture, found by a path built from a kind, name or frame number; damage numbers go through
 * DrawNumber, which keeps its own pool of text objects.
 */
#include "battle/board/BoardView.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/Game.h"
#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/FireAction.h"
#include "battle/board/Monster.h"
#include "battle/board/Tile.h"
#include "battle/effects/Recycle_Obj.h"
#include "battle/effects/TextDamage.h"
#include "battle/effects/Wk_Snow.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using eng::Vector2;

namespace {
// Sprites by path, looked up once; a missing picture is remembered as missing.
const eng::Sprite* Find(const std::string& path) {
  // Entries are never erased, so the raw pointer handed out stays valid. The null entry also means
  // a picture that turns up after its first lookup is not noticed.
  static std::unordered_map<std::string, eng::SpritePtr> cache;
  auto it = cache.find(path);
  if (it == cache.end())
    it = cache.emplace(path, eng::SpriteCache::Exists(path) ? eng::SpriteCache::Load(path) : nullptr).first;
  return it->second.get();
}

// Pads to at least two digits: 3 gives "03", 12 gives "12" and 123 keeps all three. A result
// longer than 95 characters is cut off.
std::string Numbered(const char* prefix, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}
}  // namespace

// Kinds count from 1 and picture files from 0, so kind 1 uses Turret_00.
std::string BoardView::TurretPicture(int kind) { return Numbered("Sprite/Turret/Turret_", kind - 1); }

void BoardView::Sprite(eng::UiDraw& d, const eng::Transform& t, const char* path, Vector2 size, Vector2 offset,
                       eng::Color c) {
  Picture(d, t, Find(path), size, offset, c);
}

void BoardView::Picture(eng::UiDraw& d, const eng::Transform& t, const eng::Sprite* s, Vector2 size, Vector2 offset,
                        eng::Color c) {
  // A null sprite is accepted here, so callers can hand over a lookup's result unchecked and a
  // missing picture just draws nothing.
  if (!s || !s->texture) return;
  eng::TextureId tex = s->texture->IdFor(d.renderer());
  if (!tex) return;
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  d.Begin(t, d.alpha());
  Vector2 mn{offset.x - size.x / 2, offset.y - size.y / 2}, mx{offset.x + size.x / 2, offset.y + size.y / 2};
  // The sprite's pixel rectangle becomes a fraction of its texture: x 64 and w 32 in a texture 256
  // wide run from 0.25 to 0.375.
  d.Quad(tex, mn, mx, s->x / tw, s->y / th, (s->x + s->w) / tw, (s->y + s->h) / th, c);
  ++drawn_;
}

void BoardView::Draw(eng::UiDraw& d) {
  drawn_ = 0;
  numbersDrawn_ = 0;
  Game* g = Game::Instance();
  if (!g) return;
  // The enemy board goes first, so the player's own board covers it wherever they overlap.
  if (Board* b = g->mEnemyBoard.get()) DrawBoard(d, *b);
  if (Board* b = g->mMyBoard.get()) DrawBoard(d, *b);
}

void BoardView::DrawBoard(eng::UiDraw& d, Board& b) {
  if (!b.gameObject()->activeInHierarchy()) return;
  for (auto& h : b.mTiles)
    if (Tile* t = h.get(); t && t->gameObject()->activeInHierarchy()) {
      Sprite(d, t->transform(), t->isUse ? "Sprite/Tile/Tile" : "Sprite/Tile/Tile_Lock", {116, 116});
      // The buff kind's frames under the turret.
      XW_TOOL::Ui_Sprite_Animation_Script* a = t->mBuffAction.get();
      // The empty test must come before the modulo below, which would otherwise divide by zero.
      // The modulo wraps the frame index: 7 with four frames shows frame 3.
      if (a && a->gameObject()->activeInHierarchy() && !a->mSprites.empty())
        Picture(d, t->transform(), a->mSprites[static_cast<size_t>(a->sprIndex()) % a->mSprites.size()].get(),
                {116, 116});
    }
  for (auto& h : b.mListLineObject)
    if (eng::GameObject* l = h.get(); l && l->activeInHierarchy()) {
      const std::string& n = l->name();
      // Exactly one character may follow "Line" and it picks the picture: "Line3" draws Line_3,
      // while "Line10" is skipped.
      if (n.size() == 5 && n.starts_with("Line")) {
        std::string path = std::string("Sprite/Path/Line_") + n[4];
        Sprite(d, l->transform(), path.c_str(), {120, 120});
      }
    }
  // Turrets by their draw order (a dragged one above the others); one that a drag moved under the
  // top game layer is drawn after everything else, above the monsters and the effects.
  eng::GameObject* top = b.GameLayers[3].get();
  std::vector<BoardTurret*> turrets, lifted;
  for (BoardTurret* t : b.GetTurrets()) {
    if (!t->gameObject()->activeInHierarchy()) continue;
    (top && t->gameObject()->parent() == top ? lifted : turrets).push_back(t);
  }
  // Undragged turrets share order 0, so the sort has to be stable to keep them in GetTurrets order
  // from frame to frame.
  std::stable_sort(turrets.begin(), turrets.end(),
                   [](BoardTurret* x, BoardTurret* y) { return x->mDrawOrder < y->mDrawOrder; });
  for (BoardTurret* t : turrets) DrawTurret(d, *t);
  // The buff icons in the tiles' top-left corners, above the turrets so they stay readable.
  for (auto& h : b.mTiles)
    if (Tile* t = h.get(); t && t->gameObject()->activeInHierarchy())
      if (eng::GameObject* icon = t->mIconBuff.get(); icon && icon->activeInHierarchy())
        Picture(d, t->transform(), t->BuffIcon().get(), {40, 40}, {-38, 38});
  // Monsters further along the path on top, as the board sorted them in its step.
  std::vector<Monster*> monsters;
  for (auto& h : b.listMonster)
    if (Monster* m = h.get(); m && m->gameObject()->activeInHierarchy()) monsters.push_back(m);
  // Sorts a local list of pointers, leaving the board's own listMonster in its order.
  std::stable_sort(monsters.begin(), monsters.end(),
                   [](Monster* x, Monster* y) { return x->mDrawOrder < y->mDrawOrder; });
  for (Monster* m : monsters) {
    bool boss = m->GetMobType() == Monster::kBossType;
    // An icon number below 1 falls back to Mob_01.
    std::string body = boss ? "Sprite/Monster/Boss" : Numbered("Sprite/Monster/Mob_", std::max(1, m->mIconAtlas));
    Vector2 size = boss ? Vector2{110, 110} : Vector2{72, 72};
    Sprite(d, m->transform(), body.c_str(), size);
    if (m->GetBaseHp() > 0) {
      // The clamp keeps the bar inside its 60-unit frame when HP is above the base or below zero;
      // the test above keeps the division from a zero base.
      float f = std::clamp(static_cast<float>(m->GetHp()) / static_cast<float>(m->GetBaseHp()), 0.0f, 1.0f);
      Sprite(d, m->transform(), "Sprite/UI/White", {60, 8}, {0, size.y / 2 + 6}, eng::Color{0.1f, 0.1f, 0.1f, 0.8f});
      // The centre shifts with the width so that the left edge stays at -30: at half HP the bar is
      // 30 wide, centred on -15, and spans -30 to 0.
      Sprite(d, m->transform(), "Sprite/UI/White", {60 * f, 8}, {-30 + 30 * f, size.y / 2 + 6},
             eng::Color{0.9f, 0.2f, 0.2f, 1});
    }
  }
  // Effects: every playing pooled object under the board, by its kind's frames.
  for (Recycle_Obj* r : b.gameObject()->GetComponentsInChildren<Recycle_Obj>(false)) {
    if (!r->IsPlaying) continue;
    const char* kind = Recycle_Obj::KindName(r->objName);
    // Bullets have one still picture, so they are handled before the search for an animation.
    if (r->objName == Recycle_Obj::OBJ_NAME::Bullet) {
      Sprite(d, r->transform(), "Sprite/Effect/Bullet", {24, 24});
      continue;
    }
    if (auto* td = dynamic_cast<TextDamage*>(r)) {
      DrawNumber(d, *td);
      continue;
    }
    XW_TOOL::Ui_Sprite_Animation_Script* a =
        r->gameObject()->GetComponentInChildren<XW_TOOL::Ui_Sprite_Animation_Script>(false);
    if (!a) continue;
    std::string base = std::string("Sprite/Effect/") + kind + "_";
    // An animation on a child with any other name adds that name to the path: a child "Hit" at
    // frame 3 gives the kind, then "_Hit_03". The root, "Ani" and "Line" use the kind alone.
    if (a->gameObject() != r->gameObject() && a->gameObject()->name() != "Ani" && a->gameObject()->name() != "Line")
      base += a->gameObject()->name() + "_";
    std::string frame = Numbered(base.c_str(), a->sprIndex());
    // Drawn at the animation's own transform, so a child placed away from its effect's root shows
    // in its own place.
    Sprite(d, a->transform(), frame.c_str(), {96, 96});
  }
  for (BoardTurret* t : lifted) DrawTurret(d, *t);
  // The snow overlay over the whole grid while the board's snow mode is on.
  if (Wk_Snow* snow = b.Wk_Snow.get(); snow && snow->gameObject()->activeInHierarchy() && b.lenX() > 0)
    Picture(d, b.transform(), snow->imageUi.sprite.get(), {120.0f * b.lenX(), 120.0f * b.lenY()}, {0, 30},
            snow->imageUi.color);
}

void BoardView::DrawTurret(eng::UiDraw& d, BoardTurret& t) {
  std::string body = TurretPicture(t.ID);
  Sprite(d, t.transform(), body.c_str(), {100, 100});
  // Levels outside 1 to 10 get no pips.
  if (t.mergeLevel >= 1 && t.mergeLevel <= 10) {
    std::string pips = Numbered("Sprite/Turret/MergeLevel_", t.mergeLevel);
    Sprite(d, t.transform(), pips.c_str(), {100, 24}, {0, -44});
  }
  // Muzzle flashes while they play, by their animation's frame.
  for (FireAction* f : t.gameObject()->GetComponentsInChildren<FireAction>(false)) {
    if (!f->IsPlaying) continue;
    XW_TOOL::Ui_Sprite_Animation_Script* a = f->mSpriteAni.get();
    // A flash without an animation shows frame 0.
    std::string frame = Numbered("Sprite/Effect/Fire_Explosion_", a ? a->sprIndex() : 0);
    Sprite(d, f->transform(), frame.c_str(), {48, 48});
  }
}

void BoardView::DrawNumber(eng::UiDraw& d, const TextDamage& td) {
  if (td.mText.empty()) return;
  // One hidden text object per distinct number keeps each number's picture made once; the pool
  // starts again when it grows past a screenful of different numbers.
  auto it = numbers_.find(td.mText);
  // An entry whose text object has since been destroyed counts as missing and is built again.
  if (it == numbers_.end() || !it->second) {
    // With 64 texts held, the next new number destroys them all and starts over, which bounds the
    // pool.
    if (numbers_.size() >= 64) {
      for (auto& [text, handle] : numbers_)
        if (eng::Text* t = handle.get()) eng::Destroy(t->gameObject());
      numbers_.clear();
    }
    if (!numberHolder_) {
      numberHolder_ = eng::GameObject::Create("DamageNumbers", gameObject());
      numberHolder_->SetActive(false);
    }
    eng::GameObject* go = eng::GameObject::Create(td.mText, numberHolder_.get());
    eng::RectTransform::Ensure(go)->set_sizeDelta({160, 48});
    auto* t = go->AddComponent<eng::Text>();
    t->fontSize = 30;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->horizontalOverflow = eng::Text::HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    t->set_text(td.mText);
    // Assigns over an existing key, because a dead handle may still sit under this number and a
    // plain insert would keep it.
    it = numbers_.insert_or_assign(td.mText, eng::Handle<eng::Text>(t)).first;
  }
  eng::Text* t = it->second.get();
  // Equal numbers share one text object, so colour and transform are set afresh for each draw: two
  // hits of 120 can differ in both.
  t->color = td.mColor;
  d.Begin(td.transform(), d.alpha());
  t->Draw(d);
  ++drawn_;
  ++numbersDrawn_;
}
