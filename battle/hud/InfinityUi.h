#pragma once
#include "battle/hud/IngameUi.h"

// The infinity battle's HUD: the score, the item buttons and the fast and pause buttons.
class InfinityUi : public IngameUi {
  ENG_COMPONENT(InfinityUi)

 public:
  static constexpr int ITEM_ACTIVE = 0;
  static constexpr int ITEM_RUBY = 1;
  static constexpr int ITEM_OFF = 2;

  InfinityUi();

  std::vector<eng::SpritePtr> mSprFasts;
  eng::Handle<eng::Image> mImgFastBtn;
  eng::Handle<eng::Text> mTextScore, mTextItemCount;
  eng::Handle<eng::GameObject> mBtnItem, mBtnItemRuby, mBtnItemOff;
  eng::Handle<eng::Image> mItemDealy;

  void BUTTON_UP_EVENT(const std::string& name) override;

  void SetTextItemCount(int count);
  void CheckItemButton(int mode);
  void ItemDealy(bool active, float fillAmount);
  void SetScore(int score);
};
