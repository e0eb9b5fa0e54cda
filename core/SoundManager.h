#pragma once
#include "engine/audio/Audio.h"

// All of the game's sound: one-shot effects (at most one unforced effect per 0.05 s of game
// time), one looping effect and the music. Made on first use, kept for the whole run.
class SoundManager : public eng::Component {
  ENG_COMPONENT(SoundManager)
 public:
  static eng::Handle<SoundManager> _instance;
  eng::Handle<eng::AudioSource> _effectSource;
  eng::Handle<eng::AudioSource> _effLoopSource;
  eng::Handle<eng::AudioSource> _bgmSource;
  float time = 0;

  static SoundManager* Instance();
  static void PlayEffect(const eng::AudioClipPtr& audioClip, float volume = 1, bool pass = false);
  static void PlayEffLoop(const eng::AudioClipPtr& audioClip, float volume = 1, bool pass = false);
  static void StopEffLoop();
  static void PlayBGM(const eng::AudioClipPtr& audioClip);
  static void MuteEffect(bool isMute);
  static void MuteBgm(bool isMute);

  void OnDestroy() override;
};
