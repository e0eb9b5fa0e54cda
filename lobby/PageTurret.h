#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "lobby/MainPage.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ScreenMain;
class TapTurret_Btn_Script;
class TurretTap_1;
class TurretTap_2;
class UserInfo;

// The deck page: three decks of five (only the selected one shows), the deck selector, the rank panel and
// the balances, over the collection tab; a turret picked from a slot or the collection opens in the
// detail tab, and while it shows, a slot click puts that turret there (swapping when it is already in the
// deck). It also answers the first and last button of the lobby's deck tutorial.
class PageTurret : public MainPage {
  ENG_COMPONENT(PageTurret)

 public:
  static constexpr int TAP_1 = 0;
  static constexpr int TAP_2 = 1;

  eng::Handle<ScreenMain> main;
  std::array<eng::Handle<eng::Image>, 3> m_ImgBtDecks;
  std::array<eng::SpritePtr, 3> m_SprBtDeckUse;
  std::array<eng::SpritePtr, 3> m_SprBtDeckNone;
  std::array<eng::Handle<eng::GameObject>, 3> m_DeckSets;
  std::array<eng::Handle<TapTurret_Btn_Script>, 5> m_Deck1_BtnSc, m_Deck2_BtnSc, m_Deck3_BtnSc;
  int m_TapMode = TAP_1;
  eng::Handle<eng::GameObject> m_Tap1, m_Tap2;
  eng::Handle<TurretTap_1> tap1;
  eng::Handle<TurretTap_2> tap2;
  int m_TargetTurret = 0;
  bool m_IsUpgrade = false;
  int m_TurIndex = 0;
  eng::Handle<eng::Text> m_TextCoin, m_TextRuby;
  eng::Handle<eng::GameObject> _rtRankInfo;
  eng::Vector2 m_RankPos{0, 0};
  eng::Handle<UserInfo> mUserinfo;
  eng::AudioClipPtr _clickClip;
  std::array<eng::Handle<eng::GameObject>, 3> Tuto_MessageBoxs;
  eng::Handle<eng::GameObject> m_TotorialBg;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  void ChangeTap(int tapMode);
  void SetTargetTurret(int index, bool isUpgrade);
  void SetTargetTurret(int index);
  void Reflash();
  void BUTTON_UP_EVENT(const std::string& name);
  int CheckSameIndex(int TurretId) const;
  void ChangeButton(bool isAct);
  int CheckUpgradle(int turId, int lev) const;

 private:
  bool TutorialLock() const;
  void Place(int slot, int turret);
  int coin_ = -1, ruby_ = -1;
  bool started_ = false;
};
