#include "battle/effects/EffectKinds.h"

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

using eng::GameObject;
using K = Recycle_Obj::OBJ_NAME;

namespace {

Recycle_Obj* MakeBullet(EffectParts& p) {
  auto* b = p.Add<Bullet>();
  b->mImgBullet = p.Part("Img");
  return b;
}

Recycle_Obj* MakeFusion(EffectParts& p) {
  auto* f = p.Flash<Fusion>();
  f->subImg = p.Part("Sub");
  return f;
}

Recycle_Obj* MakeTextDamage(EffectParts& p) { return p.Add<TextDamage>(); }

Recycle_Obj* MakeLineSpark(EffectParts& p) {
  auto* s = p.Add<Line_Spark>();
  GameObject* line = p.Part("Line");
  auto* l = line->AddComponent<UI_LineSprite>();
  l->spriteCount = p.section().value("lineFrames", 4);
  l->speed = p.section().value("speed", 25.0f);
  l->recycle_Obj = s;
  line->SetActive(false);
  s->mUI_LineSprite = l;
  return s;
}

Recycle_Obj* MakeFlame(EffectParts& p) {
  auto* f = p.Add<Flame>();
  f->mAnim = p.Anim("Ani", nullptr, true);
  return f;
}

Recycle_Obj* MakeIce(EffectParts& p) {
  auto* ice = p.Add<Ice>();
  ice->mAnimHit = p.Anim("Hit");
  ice->mAnimBreak = p.Anim("Break");
  GameObject* active = p.Part("Active");
  active->SetActive(false);
  ice->mActive = active;
  return ice;
}

Recycle_Obj* MakeSummont2(EffectParts& p) {
  auto* s = p.Add<Wk_Summont2>();
  s->mUiSprAni = p.Anim("Ani");
  return s;
}

}  // namespace

namespace EffectKinds {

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
      {K::Poison, "Poison", nullptr},
      {K::Trap, "Trap", nullptr},
      {K::TELEPORT01, "TELEPORT01", nullptr},
      {K::Magnet, "Magnet", nullptr},
      {K::Smoke_Gas, "Smoke_Gas", nullptr},
      {K::Conveyor, "Conveyor", nullptr},
      {K::Blood, "Blood", &EffectParts::MakeFlash<Wk_Blood>},
      {K::Plus, "Plus", &EffectParts::MakeFlash<Wk_Plus>},
      {K::Spike, "Spike", nullptr},
      {K::Punch, "Punch", nullptr},
      {K::Mine, "Mine", nullptr},
      {K::Flame34, "Flame34", nullptr},
      {K::FireMine, "FireMine", nullptr},
      {K::FireFlame40, "FireFlame40", nullptr},
      {K::BlackHole, "BlackHole", nullptr},
      {K::LightExplosion, "LightExplosion", nullptr},
      {K::PowerSup, "PowerSup", nullptr},
      {K::SpeedSup, "SpeedSup", nullptr},
      {K::Barricade, "Barricade", nullptr},
      {K::BoobyTrap, "BoobyTrap", nullptr},
      {K::Drill, "Drill", nullptr},
      {K::Snow, "Snow", nullptr},
      {K::Summont2, "Summont2", &MakeSummont2},
      {K::Aim, "Aim", nullptr},
      {K::Warp, "Warp", nullptr},
      {K::Death, "Death", nullptr},
      {K::SpikeBarricade, "SpikeBarricade", nullptr},
      {K::Vamp, "Vamp", nullptr},
      {K::Impact, "Impact", nullptr},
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

const EffectKind& Of(Recycle_Obj::OBJ_NAME kind) { return All()[static_cast<int>(kind)]; }

}  // namespace EffectKinds
