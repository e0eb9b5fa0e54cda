#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

// Named keyframe clips on an object ("Box_Open"): tracks move, scale, turn, fade, show or
// swap the picture of the object or of a child by path. Values between keys are linear;
// sprite and active keys hold until the next key.
class UiAnimation : public Component {
  ENG_COMPONENT(UiAnimation)
 public:
  enum class Property { Position, Scale, Rotation, Alpha, Sprite, Active };
  struct Key {
    float time = 0;
    float v[3] = {0, 0, 0};
    SpritePtr sprite;
  };
  struct Track {
    std::string path;  // "." or empty: this object
    Property property = Property::Position;
    std::vector<Key> keys;
  };
  struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Track> tracks;
  };
  std::vector<Clip> clips;
  std::string defaultClip;
  bool playAutomatically = true;
  bool useUnscaledTime = false;

  bool Play(const std::string& name);
  bool Play() { return Play(defaultClip); }
  void Stop();
  bool isPlaying() const { return current_ >= 0; }
  bool IsPlaying(const std::string& name) const;
  // Shows the clip at a time without playing it.
  void Sample(const std::string& name, float time);

  void Start() override;
  void Update() override;

 private:
  void Apply(const Clip& c, float t);
  int current_ = -1;
  float time_ = 0;
};

void RegisterUiAnimation();

}  // namespace eng
