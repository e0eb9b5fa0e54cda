#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

class BoardTurret;

struct TileIndex {
  int x = -1, y = -1;
  bool operator==(const TileIndex&) const = default;
};

// One cell of a board: whether it can hold a turret, its path links, and the support buffs
// that the turret standing on it copies.
class Tile : public eng::Component {
  ENG_COMPONENT(Tile)

 public:
  static constexpr int BUFF_NONE = 0;
  static constexpr int BUFF_ATK = 1;
  static constexpr int BUFF_SPD = 2;
  static constexpr int BUFF_ALL = 3;

  eng::Handle<Tile> nextTile, prevTile;
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mBuffAction;  // buff frames under a buffed turret (scene)
  eng::Handle<eng::GameObject> mIconBuff;                        // buff icon (scene)
  // The icon and the frames for a speed, attack and double buff; a kind without pictures keeps
  // the animation's counted frames.
  eng::SpritePtr mSprBufIconSpd, mSprBufIconAtk, mSprBufIconAll;
  std::vector<eng::SpritePtr> mSprBufSpds, mSprBufAtks, mSprBufAlls;
  bool isUse = false;
  int mBuffMode = -1;
  TileIndex index;
  int mBuffAtk = 0;
  float mBuffSpd = 0;
  eng::Handle<BoardTurret> turret;

  int buffAtk() const { return mBuffAtk; }
  void set_buffAtk(int v);
  float buffSpd() const { return mBuffSpd; }
  void set_buffSpd(float v);
  bool isEmpty() const;

  // Every step, for every tile that holds a turret; most have no buff that changed, so this
  // part stays inline.
  void UpdateTile(float dt) {
    if (!isUse) return;
    int mode = BUFF_NONE;
    if (mBuffAtk > 0 && mBuffSpd > 0)
      mode = BUFF_ALL;
    else if (mBuffAtk > 0)
      mode = BUFF_ATK;
    else if (mBuffSpd > 0)
      mode = BUFF_SPD;
    if (mode != mBuffMode) ChangeMode(mode);
    if (mBuffMode != BUFF_NONE) AnimateBuff(dt);
  }
  void ChangeMode(int mode);
  // The icon the shown buff kind uses (null for BUFF_NONE); the board view draws it.
  const eng::SpritePtr& BuffIcon() const;

 private:
  // The buff frames advance (a seen battle only).
  void AnimateBuff(float dt);
};
