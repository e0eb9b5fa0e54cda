/*
 * Adds the opponent's side to the shared HUD. The enemy lists run in parallel by slot, so one
 * index reaches the same slot's level picture, max mark and background. The battle pushes values
 * in through the setters, and the only input handled here is the button event.
 */
#pragma once
#include "battle/hud/IngameUi.h"
#include "engine/core/Math.h"

class EmoticonSendBox;
class EmoticonView;
namespace eng {
class RectTransform;
}

// The PvP battle's HUD: the opponent's panel (name, rank, deck, SP levels, lives), the time bar
// and the emoticons.
class PvpUi : public IngameUi {
  ENG_COMPONENT(PvpUi)

 public:
  PvpUi();

  eng::Handle<eng::Text> mTextMyName;
  eng::Handle<eng::Image> mImgMyRankIcon;
  eng::Handle<eng::Text> mTextEnemyName;
  eng::Handle<eng::Image> mImgEnemyRankIcon;
  // Indexed by rank and used for both players' icons.
  std::vector<eng::SpritePtr> mSprRankIcons;
  std::vector<eng::Handle<UiTurret>> mEnemyUiTurrets;
  std::vector<eng::Handle<eng::Image>> mImageEnemySpLevs;
  std::vector<eng::Handle<eng::GameObject>> mImageEnemySpLevMaxs;
  // One object per life, shown when that life is lost.
  std::vector<eng::Handle<eng::GameObject>> mEnemyLifes;
  eng::Handle<EmoticonSendBox> SendBoxEmoticon;
  eng::Handle<EmoticonView> myEmotView, EnemyEmotView;
  // The first is moved by SetTimebarPosition, the second stretched by SetTimeBarSize.
  eng::Handle<eng::RectTransform> mRtTimeBar, mTimegauge;
  std::vector<eng::Handle<eng::Image>> m_ImgEmySpUpBgs;
  // Indexed by skill grade, not by slot.
  std::vector<eng::SpritePtr> m_SprEmySpUpBgs;

  void BUTTON_UP_EVENT(const std::string& name) override;

  void SetMyName(const std::string& name);
  void SetEnemyName(const std::string& name);
  void SetMyRankIcon(int rank);
  void SetEnemyRankIcon(int rank);
  void SetEnemyUiTurret(const std::vector<int>& ids);
  void SetSprEmyTurretRank(int idx, int id);
  void SetEnemyImgSpUpgradeLevels(int index, int level);
  void SetEnemySpUpgradeMax(int index, bool active);
  void SetEnemyActiveLife(int hp);
  void SetTimeBarSize(float size);
  void SetTimebarPosition(eng::Vector2 pos);
  void ShowMyEmoticonView(int index);
  void ShowEnemyEmoticonView(int index);
};
