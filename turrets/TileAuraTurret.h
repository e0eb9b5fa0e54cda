#pragma once
#include <array>

#include "turrets/TurretBase.h"

namespace XW_TOOL {
class Ui_Sprite_Animation_Script;
}

// The support kinds that raise the bonuses of the four tiles next to them. The buff goes onto
// the neighbours when the turret is put on a tile and comes off before every change of its
// totals, so the tiles always carry the current values. Each aura remembers the exact amounts
// it added and takes those off again, so the tiles come back to where they were after any
// number of merges, moves and upgrades.
class TileAuraTurret : public TurretBase {
  ENG_COMPONENT(TileAuraTurret)

 public:
  std::array<eng::Handle<Tile>, 4> mBuffTile{};  // the tiles that receive the buff
  eng::Handle<XW_TOOL::Ui_Sprite_Animation_Script> mEdgeLight;
  bool isBuff = false;
  int mAddedAtk = 0;  // what OnBuff(true) put on each tile in mBuffTile
  float mAddedSpd = 0;

  // The attack and the seconds off the shot interval this aura gives each neighbour now.
  virtual int AuraAtk() const { return 0; }
  virtual float AuraSpd() const { return 0; }
  virtual void OnBuffOn() {}

  void OnBuff(bool isOn);

  void Start() override;
  void init(Board* board, Tile* tile, int infoLevel, int spLevel, int mergeLevel) override;
  void UpdateTurret(float dt) override;
  void SetMergeDataApply() override;
  void SpLevelDataApply() override;
  void OnRemoved() override;
  void SetTile(Tile* putTile) override;

  // Adds the aura kind T with its edge light to a template.
  template <class T>
  static T* MakeAura(TurretParts& parts);
  static void AddAuraParts(TileAuraTurret* t, TurretParts& parts);
};

#include "turrets/TurretParts.h"

template <class T>
T* TileAuraTurret::MakeAura(TurretParts& parts) {
  T* t = parts.template Add<T>();
  AddAuraParts(t, parts);
  return t;
}
