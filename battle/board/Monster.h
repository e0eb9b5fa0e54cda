#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class Board;
namespace eng {
class Collider2D;
}
namespace eng {
class CircleCollider2D;
}

// One enemy walking a board's path from the entrance to the goal, with its "MobInfo" stats.
class Monster : public eng::Component {
  ENG_COMPONENT(Monster)

 public:
  // The fields every step reads (the walk, the target searches, the drawing order) come first,
  // so they share a few cache lines.
  eng::Handle<Board> mBoard;
  bool isStop = false;
  bool mMoveEnd = false;
  bool mIsDeath = false;
  bool isDmg = false;
  int MoveIndex = 1;
  float mMoveSpeed = 1;
  float mSlowSpeed = 1;
  float mMoveTime = 0;
  float time = 0;
  int mType = 0;
  int mHp = 0;
  float mSpeed = 0;
  int mDrawOrder = 0;  // place among the board's monsters: further along is drawn on top
  int hp = 0;
  int index = 0;
  // A damage number waiting to be shown: its colour (0 white, 1 red) and the amount.
  struct DamageText {
    int color = 0;
    int damage = 0;
  };
  // Damage numbers waiting to be shown, oldest first from `damageHead`: a vector that keeps its
  // storage, so a hit allocates nothing once the battle is warm.
  std::vector<DamageText> queueDamage;
  size_t damageHead = 0;
  eng::Handle<eng::GameObject> mImage;  // the body picture's object (scene)
  float sizeTime = 0;
  float fDmgTime = 0;
  float pingpongSize = 0.1f;
  float speed = 1;
  float FpingpongSize = 0.7f;
  float Fspeed = 8;
  eng::Vector3 m_OriSize{1, 1, 1};

  int mSpriteCount = 1;               // number of body pictures in the template's list
  int mSpriteIndex = 0;               // the body picture shown
  eng::Vector2 mImageSize{100, 100};  // native size of the body picture (template data)
  std::string mTextHp;                // the HP label's text
  int mKey = 0;
  int mIconAtlas = 0;
  std::string mMobName;
  int mAttack = 0;
  int mSpCharge = 0;
  int mScore = 0;
  int mTail = 0;
  float mScale = 1;
  float sizeUp = 1.5f;
  bool isFlame = false;
  bool isPoison = false;
  int addSp = 0;
  bool isDrill = false;
  bool isLightning_53 = false;
  int Ligh_Atk_53 = 0;
  bool isIce = false;

  static constexpr int kBossType = 4;

  void OnEnable() override;

  void Init(Board* board, int key, int index);
  // Reads the table like Init but takes the given HP and does not place the monster.
  void Init(Board* board, int key, int hp, int index, float movementLength);
  // "key,index,MoveIndex,distance,hp", for logs.
  std::string ToString() const;
  void SetSprite();
  void Reflash();
  void UpdateMoster(float dt);
  void Damage(int damage, int colorType);
  void SetConnetSetting(int moveIndex, float perMove, int hp);
  void SetMovePoint(int moveIndex, float time, int hp);
  void SetActIce(bool actIce, float percent);
  float GetOneDistancePercent() const;

  int GetMobType() const { return mType; }
  int GetBaseHp() const { return mHp; }
  float GetSpeed() const { return mSpeed; }
  int GetKey() const { return mKey; }
  int GetHp() const { return hp; }
  float GetMoveTime() const { return mMoveTime; }
  float GetTime() const { return time; }
  bool CheckEnd() const { return mMoveEnd; }
  int GetSpCharge() const { return mSpCharge; }
  int GetAttack() const { return mAttack; }
  void SetStop(bool stop) { isStop = stop; }
  void SetTime(float t) { time = t; }
  void SetSlow(float percent) { mSlowSpeed = 1 - percent / 100.0f; }

  // The HP label's text: 12345 -> "12k", 1234567 -> "1m"; digits are cut, not rounded.
  static std::string getFixNumber(int num);
  // The monster behind a trigger contact of `effect` when it walks the board that effect belongs
  // to (the board above it in the scene); null for another board's monster and for anything that
  // is not a monster. Every effect's trigger asks this, so one board's effects never touch the
  // other board's monsters.
  static Monster* OnBoardOf(const eng::Component& effect, const eng::Collider2D* other);
  // Body picture offset of a key family (-1, +19, +9, +24), 0 outside the families.
  static int FamilyOffset(int key);
  // Whether a key lies in one of the four families that infinity bumps.
  static bool InFamily(int key);

 private:
  void UpdateDamageTxt();
  void PlaceOnCell(int cell);
  void Leak();
  bool OnEnemyBoardMatched() const;
};
