/*
 * Turns table rows into a turret's stats and gives the kinds their shared targeting, shooting and
 * hit rules. init loads the base values, then the merge bonuses, then the SP bonuses; the order
 * counts because the second SP formula reads the merge bonus. Base and bonuses stay in separate
 * fields that the totals sum on each read, so a formula yields an increase and not a final value.
 * A kind picks a target with a Find method and hands it to ShootStep, which fires a pooled bullet;
 * its arrival leads to Boom, where StandardHit can deal the damage.
 */
#include "turrets/TurretBase.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "battle/BattleHost.h"
#include "battle/board/Alive.h"
#include "battle/board/Board.h"
#include "battle/board/LookTarget.h"
#include "battle/board/Monster.h"
#include "battle/effects/Bullet.h"
#include "battle/effects/RecycleCtr.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"

using QK::XML::ReaderXmlJson;

namespace {
// An object whose destruction has been requested counts as gone, even though its pointer is still
// set.
bool Gone(const eng::GameObject* go) { return !go || go->IsDestroyRequested(); }
}  // namespace

bool TurretBase::Formula(int code, float L, float B, float T, float& out) {
  switch (code) {
    case 0: {
      float v = (B - L * T) - B;
      out = v < 0 ? 0 : v;
      return true;
    }
    case 1:
      out = (L - 1) * T;
      return true;
    case 2:
      // The totals add B back, so it is subtracted here: B 10, T 1.5 and L 3 give 30 - 10 = 20,
      // and without other bonuses the total is 30.
      out = (B * T) * (L - 1) - B;
      return true;
    case 3:
      // A zero table value would divide by zero; it gives no bonus.
      if (L * T == 0) return false;
      out = B / (L * T);
      return true;
    default:
      return false;
  }
}

// An unknown name gives null. Callers test this lookup alone and then dereference MergeBonus or
// SpBonus for the same name, so the three name lists must stay equal.
float* TurretBase::BaseValue(const std::string& n) {
  if (n == "Buff00") return &buff00;
  if (n == "Buff01") return &buff01;
  if (n == "Param00") return &param00;
  if (n == "Param01") return &param01;
  if (n == "Param02") return &param02;
  return nullptr;
}

float* TurretBase::MergeBonus(const std::string& n) {
  if (n == "Buff00") return &total_Merge_Buff00;
  if (n == "Buff01") return &total_Merge_Buff01;
  if (n == "Param00") return &total_Merge_Param00;
  if (n == "Param01") return &total_Merge_Param01;
  if (n == "Param02") return &total_Merge_Param02;
  return nullptr;
}

float* TurretBase::SpBonus(const std::string& n) {
  if (n == "Buff00") return &total_Sp_Buff00;
  if (n == "Buff01") return &total_Sp_Buff01;
  if (n == "Param00") return &total_Sp_Param00;
  if (n == "Param01") return &total_Sp_Param01;
  if (n == "Param02") return &total_Sp_Param02;
  return nullptr;
}

void TurretBase::init(Board* b, Tile* t, int info, int sp, int merge) {
  board = b;
  // The merge level never passes 10, whoever asks (the computer opponent pairs without levels).
  mergeLevel = merge > MAX_MERGE_LEVEL ? MAX_MERGE_LEVEL : merge;
  infoLevel = info;
  tile = t;
  spLevel = sp;
  // Each kind owns twelve consecutive rows: ID 3 at info level 5 reads row (3 - 1) * 12 + 5 = 29.
  // ID must therefore be set before init runs.
  std::string key = std::to_string((ID - 1) * 12 + infoLevel);
  static constexpr std::string_view T = "TurretInfo";
  attack = ReaderXmlJson::GetIntValue(T, key, "Atk");
  attackSpeed = ReaderXmlJson::GetFloatValue(T, key, "AtkSpeed");
  buff00 = ReaderXmlJson::GetFloatValue(T, key, "Buff00");
  buff01 = ReaderXmlJson::GetFloatValue(T, key, "Buff01");
  param00 = ReaderXmlJson::GetFloatValue(T, key, "Param00");
  param01 = ReaderXmlJson::GetFloatValue(T, key, "Param01");
  param02 = ReaderXmlJson::GetFloatValue(T, key, "Param02");
  SetMergeDataApply();
  SpLevelDataApply();
}

void TurretBase::SetMergeDataApply() {
  if (mergeLevel < 2) return;
  std::string key = std::to_string(ID);
  static constexpr std::string_view T = "MergeInfo";
  float f = ReaderXmlJson::GetFloatValue(T, key, "value01");
  float a = static_cast<float>(attack);
  float b = a;
  // The factor compounds once per level above 1 and the result is truncated each round. Attack 5,
  // factor 1.5 and level 3 go 5, 7, 10, so mergeAtk becomes 5.
  for (int i = 0; i < mergeLevel - 1; ++i) b = static_cast<float>(TruncToInt(f * static_cast<float>(TruncToInt(b))));
  mergeAtk = TruncToInt(b - a);
  // Formula can refuse and write nothing, so clearing first keeps a bonus of an earlier merge
  // level from surviving.
  total_Merge_Buff00 = total_Merge_Buff01 = total_Merge_Param00 = total_Merge_Param01 = total_Merge_Param02 = 0;
  int code = ReaderXmlJson::GetIntValue(T, key, "formula01");
  // A kind without a merge-grown value leaves the name out; that is no fault, so no warning.
  std::string name(ReaderXmlJson::Instance()->Find(T, key, "MergeParam01").value_or(""));
  float tv = ReaderXmlJson::GetFloatValue(T, key, "value00");
  if (float* base = BaseValue(name)) {
    float out = 0;
    if (Formula(code, static_cast<float>(mergeLevel), *base, tv, out)) *MergeBonus(name) = out;
  }
}

void TurretBase::SpLevelDataApply() {
  if (spLevel < 2) return;
  std::string key = std::to_string(ID);
  static constexpr std::string_view T = "LevelupInfo";
  float L = static_cast<float>(spLevel);
  auto apply = [&](int code, const std::string& name, float tv, bool withMerge) {
    if (name == "Atk") {
      // attack is an int that BaseValue does not know, so it is handled apart, and for code 2
      // alone. Attack 100, tv 1.5 and level 3 give 150 * 2 - 100 = 200.
      if (code == 2) spAtk = TruncToInt((static_cast<float>(attack) * tv) * (L - 1) - static_cast<float>(attack));
      return;
    }
    float* base = BaseValue(name);
    if (!base) return;
    // The total will add the merge bonus as well as the base, so B must hold both where the
    // formula subtracts it: base 10 with merge bonus 4 gives B = 14.
    float B = withMerge ? *base + *MergeBonus(name) : *base;
    float out = 0;
    if (Formula(code, L, B, tv, out)) *SpBonus(name) = out;
  };
  apply(ReaderXmlJson::GetIntValue(T, key, "formula00"), std::string(ReaderXmlJson::GetStrValue(T, key, "LvUpParam00")),
        ReaderXmlJson::GetFloatValue(T, key, "value00"), false);
  // A missing second formula reads as -1: there is none.
  auto second = ReaderXmlJson::Instance()->Find(T, key, "formula01");
  if (!second) return;
  int code2 = ReaderXmlJson::GetIntValue(T, key, "formula01");
  if (code2 == -1) return;
  apply(code2, std::string(ReaderXmlJson::GetStrValue(T, key, "LvUpParam01")),
        ReaderXmlJson::GetFloatValue(T, key, "value01"), true);
}

void TurretBase::OnRemoved() {
  // OnDestroy comes through here too, and the board may already be gone by then.
  if (Board* b = board.get()) b->RemoveTurret(this);
}

void TurretBase::Reflash() {
  if (Tile* t = tile.get()) {
    // These are copies, so a changed tile buff reaches the totals at the next Reflash. buffSpd
    // shortens the interval: attackSpeed 1.0 with buffSpd 0.2 leaves 0.8.
    buffAtk = t->mBuffAtk;
    buffSpd = t->mBuffSpd;
  }
}

void TurretBase::TouchMove(eng::Vector2 p) {
  isTouchMove = true;
  mRtPosition = {p.x, p.y, 0};
  transform().set_position(mRtPosition);
  // The raised draw order lasts for the drag; TouchEnd sets it back to 0, except while the
  // tutorial layer is up.
  mDrawOrder = 100;
}

void TurretBase::TouchEnd() {
  BattleHost* host = BattleHost::Current();
  if (!(host && host->isTutorialLayer)) mDrawOrder = 0;
  isTouchMove = false;
  // The turret snaps to the tile it holds at this moment, so a move to another tile needs SetTile
  // before this call.
  if (Tile* t = tile.get()) transform().set_position(t->transform().position());
}

eng::Vector3 TurretBase::position() const { return transform().position(); }

Monster* TurretBase::MonsterOf(eng::GameObject* target) const {
  // A target can die or be destroyed while a bullet is under way. Null then tells the callers to
  // skip the hit.
  if (Gone(target)) return nullptr;
  Monster* m = target->GetComponent<Monster>();
  return m && !m->mIsDeath ? m : nullptr;
}

namespace {

// Which monsters a rule can pick at all.
bool Takes(Board::TargetSearch search, const Monster& m) {
  switch (search) {
    case Board::TargetSearch::Front:
      return m.mMoveTime > 0;
    case Board::TargetSearch::Strongest:
      return m.mHp > 0;
    default:
      // A monster of speed 0 still qualifies.
      return m.mSpeed > -1;
  }
}

// For each rule, the first monster of the list with the greatest value among those the rule
// takes: the front (furthest along the path, once it has started), the strongest kind (full
// HP) and the fastest kind. One walk answers all three, since the turrets of one pass mostly
// ask all of them of the same list. Within the board's turret pass the answers are kept for
// the turrets that ask next while they still hold.
eng::GameObject* BestMonster(Board& b, Board::TargetSearch search) {
  Board::KeptTarget* kept = b.KeptTargetOf(search);
  // A kept answer holds while both the board's change counter and the list length equal the values
  // stored with it.
  if (kept && kept->kept && kept->change == b.MonsterChange() && kept->count == b.listMonster.size()) {
    Monster* m = kept->best.get();
    // A handle without a cell is itself an answer: the last walk found no monster for this rule.
    // It differs from a handle whose monster has since gone, which leads to a new walk.
    if (!kept->best.cell()) return nullptr;
    // The kept monster was taken; only its removal can change the answer without a change
    // being noted.
    if (!IsGone(m) && Takes(search, *m)) return m->gameObject();
  }
  Monster* front = nullptr;
  Monster* strongest = nullptr;
  Monster* fastest = nullptr;
  float frontTime = 0, fastestSpeed = 0;  // the values of the best so far
  int strongestHp = 0;
  for (auto& h : b.listMonster) {
    Monster* m = h.get();
    if (!m || IsGone(m)) continue;
    // The strict comparison keeps the earlier monster on a tie: of two with mMoveTime 4, the first
    // in the list stays the front.
    if (Takes(Board::TargetSearch::Front, *m) && (!front || m->mMoveTime > frontTime)) {
      front = m;
      frontTime = m->mMoveTime;
    }
    if (Takes(Board::TargetSearch::Strongest, *m) && (!strongest || m->mHp > strongestHp)) {
      strongest = m;
      strongestHp = m->mHp;
    }
    if (Takes(Board::TargetSearch::Fastest, *m) && (!fastest || m->mSpeed > fastestSpeed)) {
      fastest = m;
      fastestSpeed = m->mSpeed;
    }
  }
  // The order must match the numeric values of TargetSearch, since both the loop below and the
  // final lookup convert between index and rule.
  const std::array<Monster*, 3> found = {front, strongest, fastest};
  if (kept) {
    for (size_t i = 0; i < found.size(); ++i) {
      Board::KeptTarget* k = b.KeptTargetOf(static_cast<Board::TargetSearch>(i));
      k->kept = true;
      k->change = b.MonsterChange();
      k->count = b.listMonster.size();
      // A handle that already points at the right monster is left alone. The cell test makes sure
      // that a first result of none is stored as well.
      if (k->best.get() != found[i] || !k->best.cell()) k->best = found[i];
    }
  }
  Monster* best = found[static_cast<size_t>(search)];
  return best ? best->gameObject() : nullptr;
}

}  // namespace

eng::GameObject* TurretBase::FindFront(eng::GameObject* current) const {
  Board* b = board.get();
  // The current target survives when there is no board or the list is empty. With monsters present
  // but none that has started, the result is null.
  if (!b || b->listMonster.empty()) return current;
  return BestMonster(*b, Board::TargetSearch::Front);
}

eng::GameObject* TurretBase::FindStrongest(eng::GameObject* current) const {
  Board* b = board.get();
  if (!b || b->listMonster.empty()) return current;
  return BestMonster(*b, Board::TargetSearch::Strongest);
}

eng::GameObject* TurretBase::FindFastest(eng::GameObject* current) const {
  Board* b = board.get();
  if (!b || b->listMonster.empty()) return current;
  return BestMonster(*b, Board::TargetSearch::Fastest);
}

eng::GameObject* TurretBase::FindRandomSticky(eng::GameObject* current) const {
  // The target is held until it is gone, and a new one is drawn after that.
  if (!Gone(current)) return current;
  Board* b = board.get();
  if (!b || b->listMonster.empty()) return nullptr;
  int i = eng::Random::Range(0, static_cast<int>(b->listMonster.size()));
  Monster* m = b->listMonster[i].get();
  // If the draw hits a monster that is already gone, this call yields null; a later call without a
  // target draws again.
  return !IsGone(m) ? m->gameObject() : nullptr;
}

eng::GameObject* TurretBase::FindBehind(float p) const {
  Board* b = board.get();
  if (!b) return nullptr;
  Monster* best = nullptr;
  for (auto& h : b->listMonster) {
    Monster* m = h.get();
    // Both limits are strict, so with p = 5 and move times 0, 2, 4 and 5 the monster at 4 is
    // chosen.
    if (!m || IsGone(m) || !(m->mMoveTime > 0) || !(m->mMoveTime < p)) continue;
    if (!best || m->mMoveTime > best->mMoveTime) best = m;
  }
  return best ? best->gameObject() : nullptr;
}

bool TurretBase::ShootStep(float dt, eng::GameObject* target, LookTarget* look, const eng::GameObject* firePoint) {
  time += dt;
  // totalSpd is an interval, so a smaller value fires more often. The barrel is aimed in the steps
  // between shots too.
  bool fires = time > totalSpd();
  // The muzzle turns with the barrel, so its place is taken before the aim moves it.
  eng::Vector3 from{};
  if (fires) from = firePoint ? firePoint->transform().position() : position();
  if (look) {
    look->SetTarget(target);
    look->UpdateLook(dt);
  }
  if (!fires) return false;
  FireBullet(target, from);
  // The excess is dropped, not carried over: with an interval of 1.0 a shot at 1.03 restarts from
  // 0. The timer restarts even if the pool had no bullet to give.
  time = 0;
  return true;
}

void TurretBase::StandardHit(eng::GameObject* target) {
  Monster* m = MonsterOf(target);
  if (!m) return;
  m->Damage(totalAtk(), 0);
  PlayEffectAt(Recycle_Obj::OBJ_NAME::Bullet_Hit, target->transform().position(), 1);
}

// A percent of 25 succeeds on the draws 0 to 24, which is 25 in 100. Zero or less cannot succeed,
// and anything above 99 cannot fail.
bool TurretBase::RollChance(float percent) { return static_cast<float>(eng::Random::Range(0, 100)) < percent; }

int TurretBase::RandomPathIndex(PathSpan span) const {
  Board* b = board.get();
  if (!b) return -1;
  // For 10 points and the span {2, 3} last is 6, so the draw covers 2 to 6. With 5 points last is
  // 1, below first, and the result is -1. The + 1 in the draw is there because Range leaves out
  // its upper end.
  int last = static_cast<int>(b->listMove.size()) - 1 - span.fromEnd;
  if (last < span.first) return -1;
  return eng::Random::Range(span.first, last + 1);
}

Tile* TurretBase::RandomPathTile(PathSpan span) const {
  int i = RandomPathIndex(span);
  // An index of 0 or more proves that the board exists, so it is used without another test.
  return i < 0 ? nullptr : board.get()->listMove[i].get();
}

eng::GameObject* TurretBase::FetchEffect(Recycle_Obj::OBJ_NAME kind, eng::Vector3 at, int layer) const {
  Board* b = board.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  eng::GameObject* go = pool ? pool->GetObject(kind) : nullptr;
  if (!go) return nullptr;
  // A layer number outside the board's list leaves the parent as it was.
  if (layer >= 0 && layer < static_cast<int>(b->GameLayers.size()))
    if (eng::GameObject* l = b->GameLayers[layer].get()) go->SetParent(l);
  // The place is set after the parent, so the change of parent cannot shift it, and before the
  // object is shown.
  go->transform().set_position(at);
  go->SetActive(true);
  return go;
}

Recycle_Obj* TurretBase::PlayEffectAt(Recycle_Obj::OBJ_NAME kind, eng::Vector3 at, int layer) const {
  auto* r = FetchEffect<Recycle_Obj>(kind, at, layer);
  if (r) r->Play();
  return r;
}

Bullet* TurretBase::FireBullet(eng::GameObject* target, eng::Vector3 from) {
  auto* bullet = FetchEffect<Bullet>(Recycle_Obj::OBJ_NAME::Bullet, from, 2);
  if (!bullet) return nullptr;
  // Init hands over the target and this turret before Play starts the flight, because the bullet
  // reports its arrival to the turret.
  bullet->Init(target, this);
  bullet->Play();
  return bullet;
}

bool TurretBase::IsOwnBoard() const {
  Board* b = board.get();
  return b && b->GetPlayerIndex() == 0;
}

// Every kind steps and hits in its own way; the base does neither.
void TurretBase::UpdateTurret(float /*dt*/) {}

void TurretBase::Boom(eng::GameObject* /*target*/) {}
