#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/core/Math.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

class Button_Script;
namespace eng {
class Text;
class Image;
}  // namespace eng

// The continue offer after a lost stage or infinity run: a free (video) or ruby continue within
// a seven-second countdown; otherwise the mode's result popup.
class ContinuePopup : public UIScreen {
  ENG_COMPONENT(ContinuePopup)

 public:
  static constexpr float END_TIME = 7;

  eng::Handle<eng::GameObject> _popUp;
  eng::Handle<eng::Image> _imgPopupBg;
  eng::Handle<eng::Text> _textStageIndex, _textContinueVideo, _textContinueRuby, _textDiamond, _textCoin;
  eng::Handle<eng::Image> _imgTitle;
  eng::SpritePtr _sprTitleStage, _sprTitleInfinity;
  std::vector<eng::Handle<eng::Image>> _imgEdges;
  eng::Handle<eng::GameObject> _videoContinue;
  eng::Handle<Button_Script> m_Btn_Video;
  eng::Handle<eng::GameObject> _imgInfinityIcon;
  std::vector<eng::Handle<eng::Image>> m_BtnVideoColors;
  eng::Color m_ColorBtDisable{0.5f, 0.5f, 0.5f, 1};
  bool _isOpen = false;
  float time = 0;
  bool _isClose = false;
  int _watchVideoCount = 0;
  int _useRubyCount = 0;
  bool m_isShowVideo = false;

  void OnEnable() override;
  void Update() override;
  // The back key declines the offer: the result follows, so coins and score are not lost.
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);

  void ButtonVideoContinue(bool isVideo);
  void ButtonRubyContinue();
  void Reflash();
  int GetWatchVideoValue() const;
  int GetUseRubValue() const;
  void ClosePopup();
  void ButtonShop() {}

 private:
  eng::Routine OpenAnimation();
  eng::Routine CloseAnimation(bool endBattle);
  void StartClose(bool endBattle);
  eng::RoutineId anim_;
};
