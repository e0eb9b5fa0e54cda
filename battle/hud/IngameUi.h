/*
 * Declares the base HUD that PvpUi and StageUi extend. Scene objects are held through handles and
 * pictures as sprite pointers. Values come in through the Set and Play methods, while presses
 * arrive by button name in BUTTON_UP_EVENT, the point where both derived HUDs add their own
 * buttons.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

// These types are named here only inside handles, so declarations are enough; a source file that
// calls their members has to include the full headers.
class Button_Script;
class UiTurret;
class Wk_SpLevelUp;
class Wk_BatteryOff;
namespace eng {
class Text;
class Image;
}  // namespace eng

// The HUD over the boards: own SP, summon price, the deck with its SP-upgrade buttons, prices
// and levels, and the lives. It holds no battle state; the controller sets it up and refreshes it.
class IngameUi : public UIScreen {
  ENG_COMPONENT(IngameUi)

 public:
  IngameUi();

  std::vector<eng::Handle<eng::GameObject>> mLifeOffs;
  eng::Handle<eng::Text> mTextMySp, mTextCreatePriceSp, mTextDiscountSp;
  std::vector<eng::Handle<eng::Text>> mTextUpgradePriceSps;
  std::vector<eng::Handle<eng::Image>> mImgUpgradeLevels;
  // Indexed by upgrade level. PvpUi draws the opponent's levels from this same list, and its
  // length is the level at which the opponent's max mark takes over.
  std::vector<eng::SpritePtr> mSprUpgradeLevels;
  std::vector<eng::Handle<eng::GameObject>> mSpUpgradeMaxs;
  std::vector<eng::Handle<UiTurret>> mUiTurrets;
  std::vector<eng::Handle<eng::Image>> mSPButtonMasks;
  eng::Handle<eng::GameObject> mBtnSale;
  eng::Handle<Button_Script> mBtnS_Random, mBtnSaleS_Random;
  eng::Handle<eng::GameObject> mAnimAddSp;
  eng::Handle<eng::Text> mAddSpTxt;
  std::vector<eng::Handle<Button_Script>> mBtnSpUps;
  std::vector<eng::SpritePtr> mSprSpBtnUps, mSprSpBtnDowns;
  std::vector<eng::Handle<Wk_SpLevelUp>> wk_SpLevelUps;
  std::vector<eng::Handle<Wk_BatteryOff>> wk_BatteryOffs;

  void Awake() override;
  void Start() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  bool backkey() override;
  // Virtual so a derived HUD can add buttons. An override should call this version first, as PvpUi
  // and StageUi do, or the shared buttons stop responding there.
  virtual void BUTTON_UP_EVENT(const std::string& name);

  void SetTextMySp(int sp);
  void PlayAddSp(int addSp);
  void SetTextPriceCreate(int price);
  void SetTextDiscountPrice(int price);
  void SetActiveSale(bool isActive);
  void SetDisableRandomButton(bool isDisable);
  void SetSpUiTurret(const std::vector<int>& turretIds);
  void SetSprTurretRank(int idx, int id);
  void SetTextSpUpgrade(int index, int price);
  void SetImgSpUpgradeLevels(int index, int level);
  void SetSpUpgradeMax(int index, bool active);
  void SetSpButtonsMask(int index, bool active);
  void SetActiveLife(int hp);

 protected:
  // Static because they work only on what they are passed, and protected so derived HUDs can use
  // them on their own labels and objects.
  static void SetText(const eng::Handle<eng::Text>& t, const std::string& s);
  static void Show(const eng::Handle<eng::GameObject>& g, bool on);
  eng::Routine EffectDriver();
  float addSpShown_ = -1;
};
