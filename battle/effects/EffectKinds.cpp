/*
 * Maps each pool kind to the function that turns an empty template object into that effect. A
 * maker adds the effect component, creates its child pieces and animations through EffectParts,
 * stores them in the component's fields and returns the component for the caller to label. Kinds
 * with the same wiring share a maker, and their table rows and data sections tell them apart.
 * Lookup is by position, so the row order must match the enum.
 */
#include "battle/effects/EffectKinds.h"

#include <type_traits>

#include "battle/effects/Bullet.h"
#include "battle/effects/EffectParts.h"
#include "battle/effects/Fire_Explosion.h"
#include "battle/effects/Flame.h"
#include "battle/effects/Fusion.h"
#include "battle/effects/Hit_Bullet.h"
#include "battle/effects/Ice.h"
#include "battle/effects/Line_Spark.h"
#include "battle/effects/Spark.h"
#include "battle/effects/Summon.h"
#include "battle/effects/TextDamage.h"
#include "battle/effects/UI_LineSprite.h"
#include "battle/effects/Wk_Aim.h"
#include "battle/effects/Wk_Barricade.h"
#include "battle/effects/Wk_BatteryOff.h"
#include "battle/effects/Wk_BlackHole.h"
#include "battle/effects/Wk_Blood.h"
#include "battle/effects/Wk_BobyBoom.h"
#include "battle/effects/Wk_BoobyTrap.h"
#include "battle/effects/Wk_BossDie.h"
#include "battle/effects/Wk_Conveyor.h"
#include "battle/effects/Wk_Death.h"
#include "battle/effects/Wk_Drill.h"
#include "battle/effects/Wk_FireFlame40.h"
#include "battle/effects/Wk_FireMine.h"
#include "battle/effects/Wk_Fire_Explosion01.h"
#include "battle/effects/Wk_Flame.h"
#include "battle/effects/Wk_Imapact.h"
#include "battle/effects/Wk_LightExplosion.h"
#include "battle/effects/Wk_Magnet.h"
#include "battle/effects/Wk_Mine.h"
#include "battle/effects/Wk_Monster_End.h"
#include "battle/effects/Wk_Monster_Start.h"
#include "battle/effects/Wk_Plus.h"
#include "battle/effects/Wk_Poison.h"
#include "battle/effects/Wk_PowerSup.h"
#include "battle/effects/Wk_SmokeGas.h"
#include "battle/effects/Wk_SpLevelUp.h"
#include "battle/effects/Wk_SpeedSup.h"
#include "battle/effects/Wk_Spike.h"
#include "battle/effects/Wk_Spikebarricad.h"
#include "battle/effects/Wk_StunGun.h"
#include "battle/effects/Wk_Summont2.h"
#include "battle/effects/Wk_Teleport01.h"
#include "battle/effects/Wk_Trap.h"
#include "battle/effects/Wk_Twins.h"
#include "battle/effects/Wk_Vamp.h"
#include "battle/effects/Wk_Warp.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"

using eng::GameObject;
using K = Recycle_Obj::OBJ_NAME;

namespace {

Recycle_Obj* MakeBullet(EffectParts& p) {
  auto* b = p.Add<Bullet>();
  // The picture is a child of its own, so Bullet can hide it without deactivating the shot's root
  // object.
  b->mImgBullet = p.Piece("Img");
  return b;
}

Recycle_Obj* MakeFusion(EffectParts& p) {
  // Fusion is built like the plain flashes; only the extra piece has to be attached here.
  auto* f = p.Flash<Fusion>();
  f->subImg = p.Piece("Sub");
  return f;
}

// Needs no child pieces and reads nothing from its section, so the component alone is the whole
// template.
Recycle_Obj* MakeTextDamage(EffectParts& p) { return p.Add<TextDamage>(); }

Recycle_Obj* MakeLineSpark(EffectParts& p) {
  auto* s = p.Add<Line_Spark>();
  GameObject* line = p.Piece("Line");
  auto* l = line->AddComponent<UI_LineSprite>();
  // Four table rows use this maker, and their differences come from the section; 4 frames and
  // speed 25 apply where it gives no values.
  l->spriteCount = p.section().value("lineFrames", 4);
  l->speed = p.section().value("speed", 25.0f);
  // The two components point at each other: the line sprite on the child knows its effect on the
  // root, and the effect knows its line.
  l->recycle_Obj = s;
  line->SetActive(false);
  s->mUI_LineSprite = l;
  return s;
}

Recycle_Obj* MakeFlame(EffectParts& p) {
  auto* f = p.Add<Flame>();
  // The last argument is only the default for looping; a "loop" value in the data overrides it.
  f->mAnim = p.Anim("Ani", nullptr, true);
  return f;
}

Recycle_Obj* MakeIce(EffectParts& p) {
  auto* ice = p.Add<Ice>();
  // Both animations play once by default and come back from Anim already hidden. The Active piece
  // below is a bare object, so it has to be hidden by hand.
  ice->mAnimHit = p.Anim("Hit");
  ice->mAnimBreak = p.Anim("Break");
  GameObject* active = p.Piece("Active");
  active->SetActive(false);
  ice->mActive = active;
  return ice;
}

// The path blockers: a picture (named in the kind's section), a trigger, and a frame animation
// where the kind has one.
template <class T>
Recycle_Obj* MakeBlocker(EffectParts& p) {
  // The result is not needed: the collider sits on the root, disabled, and a section without a
  // shape simply gives the blocker no trigger. It is made first, so it is already on the object
  // when the component is added.
  p.Collider();
  auto* b = p.Add<T>();
  const nlohmann::json parts = p.section().value("parts", nlohmann::json::array());
  // Only the first listed name counts: a list of "A" and "B" makes one piece called "A", while a
  // missing or empty list makes "Img".
  b->mMagnet = p.Piece(parts.empty() ? std::string("Img") : parts[0].get<std::string>());
  b->mMagnet->SetActive(false);
  // This is an ordinary runtime `if`, so the assignment is compiled for Wk_Barricade too. That
  // class therefore also needs a uiAni member, even though it stays unset.
  if (!std::is_same_v<T, Wk_Barricade>) b->uiAni = p.Anim("Ani");
  return b;
}

// Wires the particles but sets neither the board nor the duration. Those must be filled in before
// Play, since without a board ApplyAll changes no tile.
template <class T>
Recycle_Obj* MakeBoardAura(EffectParts& p) {
  auto* a = p.Add<T>();
  a->mParSys = p.Piece("Particles");
  // Starts hidden because BoardAura::Play switches the particles on and BoardAura::Stop switches
  // them off.
  a->mParSys->SetActive(false);
  return a;
}

// Works for any effect class with a uiAni field of the animation type; three table rows share it.
template <class T>
Recycle_Obj* MakePortal(EffectParts& p) {
  auto* f = p.Add<T>();
  f->uiAni = p.Anim("Ani");
  return f;
}

Recycle_Obj* MakeLightExplosion(EffectParts& p) {
  auto* e = p.Add<Wk_LightExplosion>();
  // Unlike the aura particles, this piece is not switched off here, so it shows whenever the root
  // object is active.
  e->mParSys = p.Piece("Particles");
  return e;
}

Recycle_Obj* MakeAim(EffectParts& p) {
  auto* a = p.Add<Wk_Aim>();
  // No field keeps this piece; it is reachable only as a child of the template, under the name
  // "Mark".
  p.Piece("Mark");
  return a;
}

Recycle_Obj* MakeSummont2(EffectParts& p) {
  auto* s = p.Add<Wk_Summont2>();
  s->mUiSprAni = p.Anim("Ani");
  return s;
}

Recycle_Obj* MakePoison(EffectParts& p) {
  auto* e = p.Add<Wk_Poison>();
  e->uiAni = p.Anim("Ani", nullptr, true);
  eng::GameObject* sub = p.Piece("Sub");
  // Anim hides its own object, but Piece does not, so the second picture is switched off
  // explicitly.
  sub->SetActive(false);
  e->subImg = sub;
  return e;
}

Recycle_Obj* MakeTrap(EffectParts& p) {
  p.Collider();
  auto* e = p.Add<Wk_Trap>();
  // Each trap state has its own child object and data entry. None starts by itself, since Anim
  // hides the object and turns off start-on-play.
  e->actReady = p.Anim("TrapReady");
  // The armed picture is a one-frame animation, so the board draws it like the others.
  e->actIdle = p.Anim("Idle")->gameObject();
  e->actAttack = p.Anim("TrapAttack");
  return e;
}

Recycle_Obj* MakeSmokeGas(EffectParts& p) {
  p.Collider();
  auto* e = p.Add<Wk_SmokeGas>();
  // The opening animation plays once by default and the idle one loops, so the gas can linger for
  // longer than one pass of its frames.
  e->mGasStart = p.Anim("GasStart");
  e->mGasIdle = p.Anim("GasIdle", nullptr, true);
  return e;
}

Recycle_Obj* MakeSpike(EffectParts& p) {
  p.Collider();
  auto* e = p.Add<Wk_Spike>();
  // The spinning picture: its one animation frame is what the board draws.
  GameObject* spike = p.Piece("Spike");
  spike->SetActive(false);
  // Anim hides what it makes, so this child is switched back on; showing or hiding mSpike alone
  // then controls the picture.
  p.Anim("Ani", spike)->gameObject()->SetActive(true);
  e->mSpike = spike;
  return e;
}

Recycle_Obj* MakeStunGun(EffectParts& p) {
  auto* e = p.Add<Wk_StunGun>();
  GameObject* punch = p.Piece("Punch");
  punch->SetActive(false);
  e->mPunch = punch;
  // The Boom animation runs once by default while Stun loops, so the stun picture has no end of
  // its own unless the data sets one.
  e->m_AniBoom = p.Anim("Boom");
  e->m_AniStun = p.Anim("Stun", nullptr, true);
  return e;
}

Recycle_Obj* MakeMine(EffectParts& p) {
  p.Collider();
  auto* e = p.Add<Wk_Mine>();
  GameObject* mine = p.Piece("Mine");
  mine->SetActive(false);
  // Nested like the spike's picture, so it follows mMine. The Boom animation hangs from the root
  // instead and can play while the mine itself is hidden.
  p.Anim("Ani", mine)->gameObject()->SetActive(true);
  e->mMine = mine;
  e->mSprAni = p.Anim("Boom");
  return e;
}

Recycle_Obj* MakeFlame34(EffectParts& p) {
  auto* e = p.Add<Wk_Flame>();
  // By default Start and End run once and Keep loops between them, so the middle phase has no
  // fixed length in frames.
  e->mSprAni_Start = p.Anim("Start");
  e->mSprAni_Keep = p.Anim("Keep", nullptr, true);
  e->mSprAni_End = p.Anim("End");
  return e;
}

Recycle_Obj* MakeFireMine(EffectParts& p) {
  // As with the other trigger effects, the collider is left disabled here and exists only if the
  // section describes one.
  p.Collider();
  auto* e = p.Add<Wk_FireMine>();
  e->mUiAni = p.Anim("Ani", nullptr, true);
  return e;
}

Recycle_Obj* MakeFireFlame40(EffectParts& p) {
  p.Collider();
  auto* e = p.Add<Wk_FireFlame40>();
  e->mUiSprAni = p.Anim("Ani", nullptr, true);
  return e;
}

Recycle_Obj* MakeBoobyTrap(EffectParts& p) {
  auto* e = p.Add<Wk_BoobyTrap>();
  // The component gets no pointer to this animation, so it is switched on here and becomes visible
  // together with the root.
  p.Anim("Ani")->gameObject()->SetActive(true);
  return e;
}

Recycle_Obj* MakeDrill(EffectParts& p) {
  auto* e = p.Add<Wk_Drill>();
  e->mUi_spr_ani = p.Anim("Ani", nullptr, true);
  return e;
}

Recycle_Obj* MakeDeath(EffectParts& p) {
  auto* e = p.Add<Wk_Death>();
  // If this entry in the data has an impact frame or a finish event, Anim sends the message to the
  // root, the object this component sits on.
  e->mUi_spr_ani = p.Anim("Ani");
  return e;
}

Recycle_Obj* MakeVamp(EffectParts& p) {
  auto* e = p.Add<Wk_Vamp>();
  e->Ui_Spr = p.Anim("Ani");
  return e;
}

Recycle_Obj* MakeImpact(EffectParts& p) {
  auto* e = p.Add<Wk_Imapact>();
  e->mUi_Spr = p.Anim("Ani");
  return e;
}

}  // namespace

namespace EffectKinds {

// Callers share one static table. Extra rows would not compile, but too few would: the slots left
// over would default to kind Bullet with an empty name and no maker.
const std::array<EffectKind, Recycle_Obj::kKindCount>& All() {
  // One slot per pool kind, in OBJ_NAME order; every slot stays so later kinds keep their
  // numbers. A slot without a make function has no effect class yet.
  static const std::array<EffectKind, Recycle_Obj::kKindCount> table{{
      {K::Bullet, "Bullet", &MakeBullet},
      {K::Bullet_Hit, "Bullet_Hit", &EffectParts::MakeFlash<Hit_Bullet>},
      {K::Fire_Explosion, "Fire_Explosion", &EffectParts::MakeFlash<Fire_Explosion>},
      {K::Fusion, "Fusion", &MakeFusion},
      {K::Summon, "Summon", &EffectParts::MakeFlash<Summon>},
      {K::TextDamage, "TextDamage", &MakeTextDamage},
      {K::Line_Spark1, "Line_Spark1", &MakeLineSpark},
      {K::Line_Spark2, "Line_Spark2", &MakeLineSpark},
      {K::Line_Spark3, "Line_Spark3", &MakeLineSpark},
      {K::All_Spark, "All_Spark", &MakeLineSpark},
      {K::Flame, "Flame", &MakeFlame},
      {K::Spark1, "Spark1", &EffectParts::MakeFlash<Spark>},
      {K::Spark2, "Spark2", &EffectParts::MakeFlash<Spark>},
      {K::Spark3, "Spark3", &EffectParts::MakeFlash<Spark>},
      {K::Ice, "Ice", &MakeIce},
      {K::Poison, "Poison", &MakePoison},
      {K::Trap, "Trap", &MakeTrap},
      {K::TELEPORT01, "TELEPORT01", &MakePortal<Wk_Teleport01>},
      {K::Magnet, "Magnet", &MakeBlocker<Wk_Magnet>},
      {K::Smoke_Gas, "Smoke_Gas", &MakeSmokeGas},
      {K::Conveyor, "Conveyor", &MakeBlocker<Wk_Conveyor>},
      {K::Blood, "Blood", &EffectParts::MakeFlash<Wk_Blood>},
      {K::Plus, "Plus", &EffectParts::MakeFlash<Wk_Plus>},
      {K::Spike, "Spike", &MakeSpike},
      {K::Punch, "Punch", &MakeStunGun},
      {K::Mine, "Mine", &MakeMine},
      {K::Flame34, "Flame34", &MakeFlame34},
      {K::FireMine, "FireMine", &MakeFireMine},
      {K::FireFlame40, "FireFlame40", &MakeFireFlame40},
      {K::BlackHole, "BlackHole", &MakePortal<Wk_BlackHole>},
      {K::LightExplosion, "LightExplosion", &MakeLightExplosion},
      {K::PowerSup, "PowerSup", &MakeBoardAura<Wk_PowerSup>},
      {K::SpeedSup, "SpeedSup", &MakeBoardAura<Wk_SpeedSup>},
      {K::Barricade, "Barricade", &MakeBlocker<Wk_Barricade>},
      {K::BoobyTrap, "BoobyTrap", &MakeBoobyTrap},
      {K::Drill, "Drill", &MakeDrill},
      {K::Snow, "Snow", nullptr},
      {K::Summont2, "Summont2", &MakeSummont2},
      {K::Aim, "Aim", &MakeAim},
      {K::Warp, "Warp", &MakePortal<Wk_Warp>},
      {K::Death, "Death", &MakeDeath},
      {K::SpikeBarricade, "SpikeBarricade", &MakeBlocker<Wk_Spikebarricad>},
      {K::Vamp, "Vamp", &MakeVamp},
      {K::Impact, "Impact", &MakeImpact},
      {K::BossDie, "BossDie", &EffectParts::MakeFlash<Wk_BossDie>},
      {K::BatteryOff, "BatteryOff", &EffectParts::MakeFlash<Wk_BatteryOff>},
      {K::SpLevelUp, "SpLevelUp", &EffectParts::MakeFlash<Wk_SpLevelUp>},
      {K::Monster_End, "Monster_End", &EffectParts::MakeFlash<Wk_Monster_End>},
      {K::Monster_Start, "Monster_Start", &EffectParts::MakeFlash<Wk_Monster_Start>},
      {K::Fire_Explosion01, "Fire_Explosion01", &EffectParts::MakeFlash<Wk_Fire_Explosion01>},
      {K::Wk_BobyBoom, "Wk_BobyBoom", &EffectParts::MakeFlash<Wk_BobyBoom>},
      {K::Wk_Twins, "Wk_Twins", &EffectParts::MakeFlash<Wk_Twins>},
  }};
  return table;
}

// Uses the kind's number as the row index without searching or checking, so a misplaced row would
// return another effect's maker, and a value outside the table must not be passed.
const EffectKind& Of(Recycle_Obj::OBJ_NAME kind) { return All()[static_cast<int>(kind)]; }

}  // namespace EffectKinds
