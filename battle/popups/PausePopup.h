#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

// The battle's pause: the battle stands still while it is open; it leads back, to the lobby or to a
// retry, opens the help pages and switches the music and the sound effects. Its button pictures come in
// three language sets: other languages, Korean, Japanese.
class PausePopup : public UIScreen {
  ENG_COMPONENT(PausePopup)

 public:
  using SpriteSet = std::array<eng::SpritePtr, 3>;

  eng::Handle<eng::RectTransform> _popUp;
  eng::Handle<eng::Image> _imgPopupBg;
  float prevTimeScale = 1;
  eng::Handle<eng::Image> mImgBgm, mImgEff, mImgHelp, mImgMenu, mImgRetry, mImgContinue;
  SpriteSet mSprBgmOns, mSprBgmOffs, mSprEffOns, mSprEffOffs, mSprHelps, mSprMenus, mSprRetry, mSprContinues;

  bool _isOpen() const { return isOpen_; }

  void OnEnable() override;
  void OnDisable() override;
  bool backkey() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
  void ReflashBgmBtn();
  void ReflashSoundBtn();
  eng::Routine popUpOpen();
  // 0 other languages, 1 Korean, 2 Japanese.
  static int LanguageIndex();

 private:
  bool isOpen_ = false;
  bool savedScale_ = false;
};
