#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/UIScreen.h"
#include "engine/audio/Audio.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

// What the three result popups share: the button relay, the balance texts, the title picture by
// language and the name of the animation they play (the animations themselves are layout data).
class BattleResultScreen : public UIScreen {
 public:
  eng::Handle<eng::Text> mTextRuby, mTextCoin;
  eng::Handle<eng::Image> mImgTitle;
  std::vector<eng::SpritePtr> mSprClearTitles, mSprFailTitles;  // [0] other, [1] "ko", [2] "ja"
  eng::AudioClipPtr clearClip;
  std::string lastAnimation;  // the animation started last

  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  virtual void BUTTON_UP_EVENT(const std::string& name) = 0;

  static int LanguagePicture();
  static void SetText(const eng::Handle<eng::Text>& t, const std::string& s);
  void ShowBalances();
  void ShowTitle(const std::vector<eng::SpritePtr>& titles);
  void PlayAnimation(const std::string& name) { lastAnimation = name; }
  // The 30-ruby video reward of the result popups.
  void PayVideoReward();
};
