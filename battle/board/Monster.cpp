/*
 * Walks an enemy cell by cell along its board's path and settles how the walk ends, by a kill or
 * by a leak at the goal. Init loads the stats for a key, then UpdateMoster moves it step by step:
 * MoveIndex is the cell it heads for and time the fraction of that stretch done. Damage lowers the
 * HP and queues numbers, which UpdateMoster hands to pooled labels one per step. During a PvP
 * match the board of player index 1 neither kills nor leaks its monsters by itself.
 */
#include "battle/board/Monster.h"

#include <cmath>
#include <string>

#include "battle/BattleHost.h"
#include "battle/board/Board.h"
#include "battle/effects/RecycleCtr.h"
#include "battle/effects/TextDamage.h"
#include "core/Def.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"

using QK::XML::ReaderXmlJson;

namespace {
// Triangle wave between 0 and length: with length 0.1, t = 0.15 is past the peak and gives 0.05.
float PingPong(float t, float length) {
  if (length <= 0) return 0;
  float period = length * 2;
  float r = t - std::floor(t / period) * period;
  return length - std::fabs(r - length);
}
}  // namespace

bool Monster::InFamily(int key) {
  return (key >= 101 && key <= 199) || (key >= 301 && key <= 399) || (key >= 601 && key <= 699) ||
         (key >= 901 && key <= 999);
}

// The offset is added to the table's IconAtlas, so key 101 with IconAtlas 1 shows picture 0.
int Monster::FamilyOffset(int key) {
  if (key >= 101 && key <= 199) return -1;
  if (key >= 301 && key <= 399) return 19;
  if (key >= 601 && key <= 699) return 9;
  if (key >= 901 && key <= 999) return 24;
  return 0;
}

// Shortening starts at five characters: 9999 stays whole, 10000 becomes "10k" and 999999 becomes
// "999k".
std::string Monster::getFixNumber(int num) {
  std::string s = std::to_string(num);
  if (s.size() > 6) return s.substr(0, s.size() - 6) + "m";
  if (s.size() >= 5) return s.substr(0, s.size() - 3) + "k";
  return s;
}

void Monster::OnEnable() { transform().localScale = {0, 0, 0}; }

// The stats must be read before SetSprite and Reflash, which use the scale, icon and HP. MoveIndex
// is not set here; its default of 1 sends a fresh monster from cell 0 to cell 1.
void Monster::Init(Board* board, int key, int idx) {
  mBoard = board;
  mKey = key;
  std::string k = std::to_string(key);
  static constexpr std::string_view T = "MobInfo";
  mIconAtlas = ReaderXmlJson::GetIntValue(T, k, "IconAtlas");
  mMobName = ReaderXmlJson::GetStrValue(T, k, "Name");
  mType = ReaderXmlJson::GetIntValue(T, k, "Type");
  mHp = ReaderXmlJson::GetIntValue(T, k, "Hp");
  mAttack = ReaderXmlJson::GetIntValue(T, k, "Atk");
  mSpeed = ReaderXmlJson::GetFloatValue(T, k, "Speed");
  mSpCharge = ReaderXmlJson::GetIntValue(T, k, "SpCharge");
  mScore = ReaderXmlJson::GetIntValue(T, k, "Score");
  mTail = ReaderXmlJson::GetIntValue(T, k, "Tale");
  mScale = ReaderXmlJson::GetFloatValue(T, k, "Scale");
  hp = mHp;
  mMoveSpeed = mSpeed;
  if (board) board->MonstersChanged();
  PlaceOnCell(0);
  index = idx;
  SetSprite();
  Reflash();
}

// The given HP has to be set after the shared Init, which fills hp from the table. mHp keeps the
// table value.
void Monster::Init(Board* board, int key, int newHp, int idx, float /*movementLength*/) {
  Init(board, key, idx);
  hp = newHp;
  mMoveEnd = false;
  Reflash();
}

std::string Monster::ToString() const {
  return std::to_string(mKey) + "," + std::to_string(index) + "," + std::to_string(MoveIndex) + "," +
         std::to_string(GetOneDistancePercent()) + "," + std::to_string(hp);
}

// A key outside the families keeps its current mSpriteIndex. The picture starts at scale zero so
// that UpdateMoster can grow it to m_OriSize.
void Monster::SetSprite() {
  m_OriSize = {mScale * sizeUp, mScale * sizeUp, mScale * sizeUp};
  if (InFamily(mKey)) {
    int i = mIconAtlas + FamilyOffset(mKey);
    if (i < 0) i = 0;
    if (i > mSpriteCount - 1) i = mSpriteCount - 1;
    mSpriteIndex = i;
  }
  if (auto* c = GetComponent<eng::CircleCollider2D>()) c->radius = mImageSize.x * 0.5f;
  if (auto* img = mImage.get()) img->transform().localScale = {0, 0, 0};
}

void Monster::Reflash() { mTextHp = getFixNumber(hp); }

Monster* Monster::OnBoardOf(const eng::Component& effect, const eng::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(Def::TAG_MONSTER)) return nullptr;
  Monster* m = other->GetComponent<Monster>();
  if (!m || !m->mBoard) return nullptr;
  Board* own = effect.gameObject()->GetComponentInParent<Board>();
  return own == m->mBoard.get() ? m : nullptr;
}

bool Monster::OnEnemyBoardMatched() const {
  BattleHost* host = BattleHost::Current();
  Board* b = mBoard.get();
  return host && b && host->GameMode() == BattleMode::Pvp && host->IsMatching() && b->GetPlayerIndex() == 1;
}

void Monster::PlaceOnCell(int cell) {
  Board* b = mBoard.get();
  if (!b || b->listMove.empty()) return;
  cell = eng::Mathf::Clamp(cell, 0, static_cast<int>(b->listMove.size()) - 1);
  transform().localPosition = b->PathPoint(cell);
}

// Uses the board unchecked, because UpdateMoster has already returned if there is none.
void Monster::Leak() {
  Board* b = mBoard.get();
  b->Attack_Monster(mAttack, index);
  mMoveEnd = true;
  b->RemoveMonster(index, this);
  eng::Destroy(gameObject());
}

void Monster::UpdateMoster(float dt) {
  Board* b = mBoard.get();
  if (isStop || !b || b->listMove.empty()) return;
  int len = static_cast<int>(b->listMove.size());
  // Most steps have no damage number waiting.
  if (damageHead < queueDamage.size()) UpdateDamageTxt();
  BattleHost* host = BattleHost::Current();
  // The picture's growth and pulse; an unseen battle has no picture to move.
  if (eng::GameObject* img = host && host->unseen ? nullptr : mImage.get()) {
    auto& s = img->transform().localScale;
    // sizeTime runs for one second; the step that brings it to 1 makes f exactly 1, so the picture
    // lands on m_OriSize whatever the step length.
    if (sizeTime < 1) {
      sizeTime += dt;
      float f = eng::Mathf::Clamp01(sizeTime);
      s = s.get() + (m_OriSize - s) * f;
    } else if (isDmg) {
      // A hit swaps the gentle pulse for a faster, larger one for just over 0.1 seconds.
      fDmgTime += dt;
      float p = PingPong(mMoveTime * Fspeed, FpingpongSize);
      s = {m_OriSize.x + p, m_OriSize.y + p, m_OriSize.z + p};
      if (fDmgTime > 0.1f) {
        fDmgTime = 0;
        isDmg = false;
      }
    } else {
      float p = PingPong(time * speed, pingpongSize);
      s = {m_OriSize.x + p, m_OriSize.y + p, m_OriSize.z + p};
    }
  }
  time += mMoveSpeed * dt * mSlowSpeed;
  // Asked only at the goal, which few steps reach.
  auto pvp = [host] { return host && host->GameMode() == BattleMode::Pvp; };
  // Catches a monster left waiting at the goal once the match is no longer on. It must come before
  // the return below, which stops any monster whose mMoveEnd is set or whose MoveIndex is past the
  // path.
  if (MoveIndex >= len && pvp() && b->GetPlayerIndex() == 1 && !host->IsMatching()) {
    b->Attack_Monster(mAttack, index);
    b->RemoveMonster(index, this);
    eng::Destroy(gameObject());
    return;
  }
  if (mMoveEnd || MoveIndex < 0 || MoveIndex > len - 1) return;
  mMoveTime += mMoveSpeed * dt;
  b->MonstersChanged();
  {
    // Path points are kept in the space of the monsters' parent.
    const eng::Vector3& a = b->PathPoint(MoveIndex == 0 ? 0 : MoveIndex - 1);
    const eng::Vector3& c = b->PathPoint(MoveIndex);
    // With MoveIndex 3 and time 0.25 the monster stands a quarter of the way from cell 2 to cell
    // 3.
    float f = eng::Mathf::Clamp01(time);
    transform().localPosition = {a.x + (c.x - a.x) * f, a.y + (c.y - a.y) * f, 0};
  }
  // At most one cell is finished per step, and the time beyond 1 is dropped rather than carried
  // into the next stretch.
  if (!(time > 1)) return;
  time = 0;
  PlaceOnCell(MoveIndex);
  MoveIndex += 1;
  if (MoveIndex < len) return;
  if (!pvp() || b->GetPlayerIndex() == 0 || !host->IsMatching()) {
    Leak();
    return;
  }
  // On the opponent's board the monster waits at the goal for the opponent's leak message.
  mMoveEnd = true;
}

void Monster::Damage(int damage, int colorType) {
  if (mIsDeath) return;
  Board* b = mBoard.get();
  isDmg = true;
  hp -= damage;
  // Shown entries are dropped in bulk instead of one by one. If all are shown the vector is just
  // cleared; otherwise the front goes once it is over 32 entries and more than half. With 60
  // entries and damageHead 33, the last 27 move to the front.
  if (damageHead == queueDamage.size()) {
    queueDamage.clear();
    damageHead = 0;
  } else if (damageHead > 32 && damageHead * 2 > queueDamage.size()) {
    queueDamage.erase(queueDamage.begin(), queueDamage.begin() + static_cast<long>(damageHead));
    damageHead = 0;
  }
  bool shown = !BattleHost::Unseen();
  if (shown) queueDamage.push_back({colorType, damage});
  if (hp > 0 && shown) mTextHp = getFixNumber(hp);
  // Here a hit cannot kill while the match is on: HP at or below 0 goes back to 10 and the monster
  // walks on.
  if (OnEnemyBoardMatched()) {
    if (hp <= 0) {
      hp = 10;
      if (shown) mTextHp = "10";
    }
    return;
  }
  if (hp > 0 || !b) return;
  // Set before the board is called, so a further Damage call on this monster returns at once and
  // the kill is credited only once.
  mIsDeath = true;
  b->Kill_Monster(mType, index, mScore, addSp + mSpCharge);
  b->RemoveMonster(index, this);
  eng::Destroy(gameObject());
  if (isLightning_53) b->SparkAllDamage_53(Ligh_Atk_53);
}

// The entry is used up even when no pool or label is available, so the queue still drains. A
// colour other than 0 or 1 leaves the label's colour as it is.
void Monster::UpdateDamageTxt() {
  if (damageHead >= queueDamage.size()) return;
  DamageText entry = queueDamage[damageHead++];
  Board* b = mBoard.get();
  RecycleCtr* pool = b ? b->recycleCtr.get() : nullptr;
  if (!pool) return;
  auto* t = pool->Get<TextDamage>(Recycle_Obj::OBJ_NAME::TextDamage);
  if (!t) return;
  if (eng::GameObject* layer = b->GameLayers[2].get()) t->gameObject()->SetParent(layer);
  t->transform().set_position(transform().position());
  float sc = mScale * sizeUp;
  t->transform().localScale = {sc, sc, sc};
  t->SetText(entry.damage);
  if (entry.color == 1) t->SetColor(eng::Color{1, 0, 0, 1});
  if (entry.color == 0) t->SetColor(eng::Color::white());
  t->Play();
}

// mMoveTime counts cells walked: moveIndex 5 with perMove 0.4 gives 4.4. The tiny UpdateMoster
// step then puts the monster at that point between the cells through the normal walking code, so
// all fields must be set before it.
void Monster::SetConnetSetting(int moveIndex, float perMove, int newHp) {
  Board* b = mBoard.get();
  int len = b ? static_cast<int>(b->listMove.size()) : 0;
  moveIndex = eng::Mathf::Clamp(moveIndex, 0, len > 0 ? len - 1 : 0);
  PlaceOnCell(moveIndex);
  mMoveTime = static_cast<float>(moveIndex - 1) + perMove;
  if (b) b->MonstersChanged();
  hp = newHp;
  MoveIndex = moveIndex;
  time = perMove;
  UpdateMoster(0.0001f);
  Reflash();
}

void Monster::SetMovePoint(int moveIndex, float t, int newHp) {
  Board* b = mBoard.get();
  int len = b ? static_cast<int>(b->listMove.size()) : 0;
  time = t;
  hp = newHp;
  // Both ends are clamped: the index comes from the opponent's message.
  MoveIndex = eng::Mathf::Clamp(moveIndex, 0, len > 0 ? len - 1 : 0);
  mMoveTime = static_cast<float>(MoveIndex - 1) + t;
  if (b) b->MonstersChanged();
  UpdateMoster(0.0001f);
  Reflash();
}

// Ice of 30 percent leaves a factor of 0.7. Switching it off sets the factor to 1, which also ends
// a slow from SetSlow, as both write mSlowSpeed.
void Monster::SetActIce(bool actIce, float percent) {
  isIce = actIce;
  mSlowSpeed = actIce ? 1 - percent / 100.0f : 1;
}

// Straight distance to the cell it heads for, in tile lengths. It is also 0 when MoveIndex is off
// the path, as for a monster waiting at the goal.
float Monster::GetOneDistancePercent() const {
  Board* b = mBoard.get();
  if (!b || MoveIndex < 0 || MoveIndex >= static_cast<int>(b->listMove.size())) return 0;
  Tile* t = b->listMove[MoveIndex].get();
  float one = b->GetOneTileLength();
  if (!t || one <= 0) return 0;
  eng::Vector2 d = eng::Vector2(t->transform().position()) - eng::Vector2(transform().position());
  return d.magnitude() / one;
}
