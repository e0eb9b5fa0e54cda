#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "lobby/MainPage.h"

namespace eng {
class Text;
class Image;
}  // namespace eng
class UiTurret;
class UserInfo;

// The stage page: the rank header, the deck, the balances, the best infinity score and the star box's
// progress; the stage list itself is the page's scroller.
class PageStage : public MainPage {
  ENG_COMPONENT(PageStage)

 public:
  eng::Handle<UserInfo> mUserinfo;
  std::array<eng::Handle<UiTurret>, 5> m_UiTurrets;
  std::array<eng::Handle<eng::Image>, 5> m_ImgTurretRanks;
  std::array<eng::SpritePtr, 4> m_SprTurretRanks;
  eng::Handle<eng::Text> m_TextCoin;
  eng::Handle<eng::Text> m_TextRuby;
  eng::Handle<eng::Text> m_TextInfinityScore;
  eng::Handle<eng::GameObject> m_RankBox;
  eng::Handle<eng::Image> m_RankBoxFill;
  eng::Handle<eng::Text> m_RankBoxText;
  eng::Handle<eng::GameObject> m_OffRankBox;
  eng::Handle<eng::Image> m_OffRankBoxFill;
  eng::Handle<eng::Text> m_OffRankBoxText;

  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  void Reflash();
  // The star box's panel: stars (negative counts as 0) over the need; full shows the open box.
  void SetStarBox(int stars, int need);

 private:
  int coin_ = -1, ruby_ = -1, best_ = -1;
};
