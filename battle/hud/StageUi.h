#pragma once
#include "battle/hud/IngameUi.h"

// The stage battle's HUD: the stage number, the kill counter, the item buttons, the fast and
// pause buttons and the background.
class StageUi : public IngameUi {
  ENG_COMPONENT(StageUi)

 public:
  static constexpr int ITEM_ACTIVE = 0;
  static constexpr int ITEM_RUBY = 1;
  static constexpr int ITEM_OFF = 2;

  StageUi();

  eng::Handle<eng::Text> mTextItemCount, mTextStageIndex, mTextMonsterCount, mTextMonsterMaxCount;
  std::vector<eng::SpritePtr> mSprFasts;
  eng::Handle<eng::Image> mImgFastBtn;
  eng::Handle<eng::GameObject> mBtnItem, mBtnItemRuby, mBtnItemOff;
  eng::Handle<eng::Image> mItemDealy;
  eng::Handle<eng::Image> mImgBg;
  std::vector<eng::SpritePtr> mSprBgs;

  void BUTTON_UP_EVENT(const std::string& name) override;

  void SetTextItemCount(int count);
  void SetTextStageIndex(int index);
  void SetTextMonsterCount(int count);
  void SetTextMonsterMaxCount(int count);
  void SetBgSetting(int idx);
  void CheckItemButton(int mode);
  void ItemDealy(bool active, float fillAmount);
  bool itemDelayShown() const;
};
