#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

namespace eng {

// A sound (WAV or OGG) by resource path ("Sound/Button"), decoded when first played.
class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  static bool Exists(std::string_view path);
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  void* native = nullptr;  // the mixer's chunk, owned by the audio backend

 private:
  std::string name_, file_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The machine side of sound: SDL2_mixer with a window, silence without one. Voices are one
// playing clip each.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual int Play(AudioClip& clip, float volume, bool loop) = 0;  // voice id, 0 when it cannot play
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) = 0;
  virtual bool silent() const = 0;
};

// What was played, for tests (kept by both backends).
struct AudioEvent {
  std::string clip;
  float volume = 0;
  bool loop = false;
  bool oneShot = false;
  bool muted = false;
  std::string source;  // the playing object's path
};

class Audio {
 public:
  // The backend for this run: the mixer when a window is open and sound can start, else silent.
  static AudioBackend& backend();
  static std::vector<AudioEvent>& events();
  static void Shutdown();
  // Counts backends made; voices of an earlier backend are gone.
  static int generation();
};

// A sound source on an object: one clip that plays (looping or not), plus overlapping
// one-shots. Muting silences everything it plays, now and later, until unmuted.
class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void set_mute(bool m);
  void Play();
  void Stop();
  void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
  bool isPlaying();

  void Start() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

 private:
  void Record(const AudioClip& c, float v, bool lp, bool oneShot);
  // Forgets voices of a backend that has been shut down; false when there is nothing to touch.
  bool HasVoices();
  bool mute_ = false;
  int voice_ = 0;
  int generation_ = 0;
  std::vector<std::pair<int, float>> oneShots_;  // voice, volume
};

}  // namespace eng
