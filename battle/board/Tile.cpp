/*
 * Keeps a cell's buff values and the icon and animation that show them. The setters refresh the
 * turret standing on the cell, while UpdateTile works out the buff kind and calls ChangeMode when
 * it differs.
 */
#include "battle/board/Tile.h"

#include "battle/BattleHost.h"
#include "battle/board/BoardTurret.h"
#include "core/XW_TOOL/Ui_Sprite_Animation_Script.h"
#include "engine/object/GameObject.h"

void Tile::set_buffAtk(int v) {
  mBuffAtk = v;
  if (BoardTurret* t = turret.get()) t->Reflash();
}

void Tile::set_buffSpd(float v) {
  mBuffSpd = v;
  if (BoardTurret* t = turret.get()) t->Reflash();
}

void Tile::AnimateBuff(float dt) {
  if (BattleHost::Unseen()) return;
  if (XW_TOOL::Ui_Sprite_Animation_Script* a = mBuffAction.get()) a->UpdateSprite(dt);
}

void Tile::ChangeMode(int mode) {
  // mBuffMode starts at -1, so the first update gets past this even without a buff and hides the
  // icon and animation.
  if (mode == mBuffMode) return;
  mBuffMode = mode;
  XW_TOOL::Ui_Sprite_Animation_Script* a = mBuffAction.get();
  eng::GameObject* icon = mIconBuff.get();
  if (mode == BUFF_NONE) {
    if (icon) icon->SetActive(false);
    if (a) a->gameObject()->SetActive(false);
    return;
  }
  if (icon) icon->SetActive(true);
  if (a) {
    // Any mode other than attack or speed takes the double-buff frames.
    const std::vector<eng::SpritePtr>& frames =
        mode == BUFF_ATK ? mSprBufAtks : (mode == BUFF_SPD ? mSprBufSpds : mSprBufAlls);
    a->SetSprites(frames);
    a->gameObject()->SetActive(true);
    a->Play(true);
  }
}

const eng::SpritePtr& Tile::BuffIcon() const {
  // Static because the method returns a reference, which must outlive the call.
  static const eng::SpritePtr none;
  switch (mBuffMode) {
    case BUFF_ATK:
      return mSprBufIconAtk;
    case BUFF_SPD:
      return mSprBufIconSpd;
    case BUFF_ALL:
      return mSprBufIconAll;
    default:
      return none;
  }
}

bool Tile::isEmpty() const { return !turret; }
