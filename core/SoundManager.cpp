/*
 * Plays sound through three sources on one lasting object, so one-shots, the looping effect and
 * the music do not cut each other off. The static calls reach the sources through Instance, so
 * whichever comes first builds the object, even a mute. The time gate applies to one-shot effects
 * alone.
 */
#include "core/SoundManager.h"

#include "engine/time/Time.h"

eng::Handle<SoundManager> SoundManager::_instance;

SoundManager* SoundManager::Instance() {
  if (SoundManager* s = _instance.get()) return s;
  eng::GameObject* go = eng::GameObject::Create("SoundManager");
  eng::DontDestroyOnLoad(go);
  SoundManager* s = go->AddComponent<SoundManager>();
  s->_effectSource = go->AddComponent<eng::AudioSource>();
  s->_bgmSource = go->AddComponent<eng::AudioSource>();
  s->_effLoopSource = go->AddComponent<eng::AudioSource>();
  _instance = s;
  return s;
}

void SoundManager::OnDestroy() {
  // Destroying a copy that is not the registered one leaves the handle alone.
  if (_instance.get() == this) _instance = nullptr;
}

void SoundManager::PlayEffect(const eng::AudioClipPtr& audioClip, float volume, bool pass) {
  SoundManager* s = Instance();
  float now = eng::Time::time();
  // After an effect at 2.00 the gate is 2.05, so an unforced one at 2.03 is dropped. A forced one
  // plays regardless and still moves the gate on.
  if (!pass && now < s->time) return;
  if (eng::AudioSource* src = s->_effectSource.get()) src->PlayOneShot(audioClip, volume);
  s->time = now + 0.05f;
}

void SoundManager::PlayEffLoop(const eng::AudioClipPtr& audioClip, float, bool) {
  SoundManager* s = Instance();
  if (eng::AudioSource* src = s->_effLoopSource.get()) {
    src->clip = audioClip;
    src->loop = true;
    src->Play();
  }
}

void SoundManager::StopEffLoop() {
  if (eng::AudioSource* src = Instance()->_effLoopSource.get()) src->Stop();
}

void SoundManager::PlayBGM(const eng::AudioClipPtr& audioClip) {
  eng::AudioSource* src = Instance()->_bgmSource.get();
  // Asking for the clip already set changes nothing, so the music does not start over when the
  // same track is requested again.
  if (!src || src->clip == audioClip) return;
  src->clip = audioClip;
  src->loop = true;
  src->Play();
}

void SoundManager::MuteEffect(bool isMute) {
  SoundManager* s = Instance();
  if (eng::AudioSource* a = s->_effectSource.get()) a->set_mute(isMute);
  if (eng::AudioSource* a = s->_effLoopSource.get()) a->set_mute(isMute);
}

void SoundManager::MuteBgm(bool isMute) {
  if (eng::AudioSource* a = Instance()->_bgmSource.get()) a->set_mute(isMute);
}
