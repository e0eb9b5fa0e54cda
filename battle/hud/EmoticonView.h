#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace eng {
class Image;
}

// A speech bubble over one side of a PvP battle: it grows from flat, shows one of the eight
// emoticons for about a second and a half, then folds away. A new emoticon restarts it.
class EmoticonView : public eng::Component {
  ENG_COMPONENT(EmoticonView)

 public:
  std::vector<eng::SpritePtr> _sprEmoticons;
  eng::Handle<eng::Image> _imgIcon;

  void Awake() override;
  void OnEnable() override;
  // Shows emoticon `index`; an index without a picture shows nothing.
  void Play(int index);

  // The emoticon last shown, -1 before any (for the tests and the headless runs).
  int shownIndex() const { return shown_; }
  bool isShowing() const { return static_cast<bool>(routine_); }

 private:
  eng::Routine Show();
  eng::RoutineId routine_{};
  int shown_ = -1;
};
