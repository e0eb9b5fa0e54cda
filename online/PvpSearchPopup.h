#pragma once
#include <string>
#include <string_view>

#include "core/UIScreen.h"
#include "engine/audio/Audio.h"
#include "engine/object/Handle.h"

namespace eng {
class UiAnimation;
class Text;
class GameObject;
}  // namespace eng

// Shown while the game looks for a PvP opponent: it connects the match client with the player's match
// data, plays the searching clips and sound, and hands over to the loading scene once the handshake (or
// the computer opponent) is ready; after 25 s it picks the computer opponent itself.
class PvpSearchPopup : public UIScreen {
  ENG_COMPONENT(PvpSearchPopup)

 public:
  int mAnim_Mode = 0;
  eng::Handle<eng::UiAnimation> mAnim;
  eng::Handle<eng::Text> m_Text_State;
  eng::Handle<eng::GameObject> mBtnCancel;
  bool m_bMatchFinish = false;
  float fStartDelay = 0;
  float DELAY_TIME = 1;
  eng::AudioClipPtr _searchingClip;
  float _timer = 0;

  void OnEnable() override;
  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;
  void BUTTON_UP_EVENT(const std::string& name);
};
