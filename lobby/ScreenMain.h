#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ScrollController;

// The lobby screen of scene "Main": five pages (shop, deck, stage, PvP, ranking) behind a bottom bar, the
// marks that point at what is waiting, the preload of the three leaderboards and the mail, the video
// payouts, the PvP entry, and the first-run tutorial steps.
class ScreenMain : public UIScreen {
  ENG_COMPONENT(ScreenMain)

 public:
  static constexpr int kPages = 5;
  static constexpr int kRankQuests = 19;
  static constexpr int kDayQuests = 8;
  static constexpr int kTodayBoxes = 6;
  static constexpr int kBattleBoxSlots = 4;
  static constexpr float upSizeBtn = 1.4f;
  // How long the title shows on the first lobby of a run, the last half second fading.
  static constexpr float kTitleSeconds = 2.5f;
  // The bar buttons' x for each shown page (y is 20).
  static constexpr std::array<std::array<float, kPages>, kPages> kBarX = {{
      {-260, -105, 20, 150, 280},
      {-280, -130, 20, 150, 280},
      {-280, -150, 0, 150, 280},
      {-280, -150, -20, 130, 280},
      {-280, -150, -20, 105, 260},
  }};

  std::array<eng::Handle<eng::GameObject>, kPages> mPages;
  std::array<eng::Handle<eng::GameObject>, kPages> mBottomBtns;
  std::array<eng::Handle<eng::GameObject>, kPages> mBottomBtnIcons;
  std::array<eng::Handle<eng::Text>, kPages> mBottomBtnTexts;
  eng::SpritePtr sprSelect;
  eng::SpritePtr sprNoSelect;
  eng::Vector2 choiseIconPos{0, 15};
  eng::Vector2 firstTextPosition{0, -15};
  eng::Color mTextcolor{194 / 255.0f, 194 / 255.0f, 194 / 255.0f, 1};
  eng::Handle<eng::GameObject> m_Title;
  eng::Handle<eng::GameObject> _notificationMail;
  eng::Handle<eng::GameObject> _notificationStageQuest;
  eng::Handle<eng::GameObject> _notificationDayQuest;
  eng::Handle<eng::GameObject> _notificationTurretUpQuest;
  std::array<eng::Handle<eng::GameObject>, 5> _notificationRankQuest;
  eng::Handle<eng::GameObject> _notificationLimit;
  eng::Handle<eng::GameObject> _notificationDay;
  std::array<eng::Handle<eng::GameObject>, kPages> _notificationPages;
  eng::Handle<eng::GameObject> m_OpenBox;
  // Today's box widgets of the shop page (objects carrying a TodayBox), slot 0 the free box a video pays.
  std::array<eng::Handle<eng::GameObject>, kTodayBoxes> m_TodayBoxs;
  eng::Handle<eng::GameObject> m_Rt_ShopContent;
  std::array<eng::Handle<eng::GameObject>, 3> m_Tutorials;
  eng::Handle<eng::GameObject> m_TutorialBg;
  eng::Handle<ScrollController> m_ScrollController;
  eng::AudioClipPtr _bgm;
  eng::AudioClipPtr _clipClick;

  int PageIndex = 2;
  int PrevPageIdx = 2;

  static ScreenMain* Instance();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

  void ChangePage(int index);
  void ReflashNotification();
  // Whether a player of this rank tier has a reached tier reward left to claim.
  static bool RankRewardDue(int tier);
  void ReflashDayQuest();

  // The star reward box; `pass` skips its star price. False when the stars do not reach the price.
  bool OpenQuastBox(bool pass);
  void OpenTurretQuestDiaBox();
  void OpenVideoFinishTodayBox();
  void StartVs();
  // The preload chain: the three leaderboards, then the mail; each waits for the one before.
  void Preload();
  bool preloadDone() const { return preloadStep_ >= 4; }
  // Draws the named box and shows it opening on the box panel, which grants it first; saves either way.
  // The lobby's pages and popups open every box through here ("Freepack", "Platinumpack", a limited
  // offer's or an attendance step's box name).
  void OpenBox(const std::string& boxName);
  // The names of the boxes drawn and opened by this screen, in order (tests).
  const std::vector<std::string>& openedBoxes() const { return openedBoxes_; }

 private:
  void PreloadStep();
  void VideoPayout();
  void RefreshTodayBox(int slot);
  void AnimateBar();
  void FadeTitle();

  bool started_ = false;
  bool firstFrame_ = true;
  int preloadStep_ = -1;
  float barTime_ = 1;
  std::vector<std::string> openedBoxes_;
  float titleTime_ = -1;  // seconds the title has shown; negative: not showing
  static eng::Handle<ScreenMain> instance_;
};
