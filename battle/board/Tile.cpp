#include "battle/board/Tile.h"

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

void Tile::UpdateTile(float dt) {
  if (!isUse) return;
  int mode = BUFF_NONE;
  if (mBuffAtk > 0 && mBuffSpd > 0)
    mode = BUFF_ALL;
  else if (mBuffAtk > 0)
    mode = BUFF_ATK;
  else if (mBuffSpd > 0)
    mode = BUFF_SPD;
  ChangeMode(mode);
  if (mBuffMode != BUFF_NONE)
    if (XW_TOOL::Ui_Sprite_Animation_Script* a = mBuffAction.get()) a->UpdateSprite(dt);
}

void Tile::ChangeMode(int mode) {
  if (mode == mBuffMode) return;
  mBuffMode = mode;
  XW_TOOL::Ui_Sprite_Animation_Script* a = mBuffAction.get();
  eng::GameObject* icon = mIconBuff.get();
  if (mode == BUFF_NONE) {
    if (icon) icon->SetActive(false);
    if (a) a->gameObject()->SetActive(false);
    return;
  }
  // The icon and frames differ per kind only in their pictures; the frame clock restarts.
  if (icon) icon->SetActive(true);
  if (a) {
    a->gameObject()->SetActive(true);
    a->Play(true);
  }
}

bool Tile::isEmpty() const { return !turret; }
