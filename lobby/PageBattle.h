#pragma once
#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "lobby/MainPage.h"

namespace eng {
class Text;
class Image;
class RectTransform;
}  // namespace eng
class UiTurret;
class UserInfo;
class ScreenMain;

// The PvP page: the rank header, the deck, the balances, the four reward-box slots and the map of the day;
// its battle button is the main screen's entry into matchmaking.
class PageBattle : public MainPage {
  ENG_COMPONENT(PageBattle)

 public:
  std::array<eng::Handle<UiTurret>, 5> uiTurrets;
  std::array<eng::Handle<eng::Image>, 5> m_ImgTurretRanks;
  std::array<eng::SpritePtr, 4> m_SprTurretRanks;
  eng::Handle<ScreenMain> main;
  std::array<eng::Handle<eng::GameObject>, 4> m_RandomBoxs;
  eng::Handle<eng::RectTransform> _rtRankInfo;
  eng::Vector2 m_RankPos;
  eng::Handle<UserInfo> mUserinfo;
  eng::Handle<eng::Text> m_TextCoin;
  eng::Handle<eng::Text> m_TextRuby;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Reflash();
  float time() const { return time_; }

 private:
  // The rank panel's place in the layout, taken once the page's references are there.
  void TakeRankPos();
  bool rankPosTaken_ = false;
};
