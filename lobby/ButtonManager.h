#pragma once
#include <array>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

// One stage button of the stage list: its number, its clear grade or a lock; the highest open stage
// pulses; a click starts the stage.
class ButtonManager : public eng::Component {
  ENG_COMPONENT(ButtonManager)

 public:
  int _number = 0;
  eng::Handle<eng::Text> _text;
  eng::Handle<eng::Image> _buttonImage;
  eng::SpritePtr _spriteLock;
  std::array<eng::SpritePtr, 4> _spriteOpen;
  eng::Handle<eng::GameObject> _guideLine;
  eng::AudioClipPtr _clickClip;
  bool isSizeUp = false;

  void Update() override;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override;

  virtual void setButton(int number, int maxStage);
  void startGame();
  void UpdateButtonPingpong(bool isOn);
};
