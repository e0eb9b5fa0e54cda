/*
 * Plays clips through one shared backend, created on first use: a mixer when a sound device opens,
 * otherwise a silent one that tracks only looping voices. Sources keep integer voice ids rather
 * than channels, and an id has meaning only for the backend that issued it. A source therefore
 * saves the generation at each play and compares it with the current one before using stored ids.
 * Both backends number voices from 1, which leaves 0 to mean no voice. Nothing here takes a lock,
 * so the clip cache, event list and backend rely on calls coming from one thread.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

// Only successful loads enter the cache, so a path that failed is resolved again on the next call.
// The extension tested is that of the resolved file, since the path itself may have none.
std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string file = Resources::ResolveFile(path);
  auto ext = std::filesystem::path(file).extension();
  if (file.empty() || (ext != ".wav" && ext != ".ogg")) return nullptr;
  auto c = std::make_shared<AudioClip>();
  c->file_ = file;
  std::string p(path);
  // For "Sound/Button" the last slash is at 5, so the name starts at 6 and is "Button"; a path
  // without a slash is kept whole.
  c->name_ = p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1);
  cache.emplace(p, c);
  return c;
}

bool AudioClip::Exists(std::string_view path) {
  std::string file = Resources::ResolveFile(path);
  auto ext = std::filesystem::path(file).extension();
  return !file.empty() && (ext == ".wav" || ext == ".ogg");
}

namespace {

// No sound device: plays are only counted; loops "play" until stopped, one-shots end at once.
class SilentAudio final : public AudioBackend {
 public:
  int Play(AudioClip&, float, bool loop) override {
    int id = next_++;
    // A one-shot's id is never stored, so IsPlaying is false for it at once and PlayOneShot drops
    // it at its next purge.
    if (loop) loops_.push_back(id);
    return id;
  }
  void Stop(int voice) override { std::erase(loops_, voice); }
  void SetVolume(int, float) override {}
  bool IsPlaying(int voice) override { return std::find(loops_.begin(), loops_.end(), voice) != loops_.end(); }
  bool silent() const override { return true; }

 private:
  int next_ = 1;
  std::vector<int> loops_;
};

// ALSA prints a screen of configuration errors to stderr when a machine has no sound card, before
// SDL reports the failure that we log once. SDL loads libasound at run time, so the library is
// looked up the same way and given a handler that drops those lines; SDL's own error text still
// says what went wrong. Without libasound there is nothing to quieten.
void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;  // kept loaded: the handler must stay in place for SDL's use of the library
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(DropAlsaError);
}

class MixerAudio final : public AudioBackend {
 public:
  // The ALSA handler has to be in place before SDL starts audio, or the messages are already
  // printed. A failed step undoes the earlier ones and leaves open_ false, so the destructor then
  // closes nothing.
  bool Open() {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
  }
  ~MixerAudio() override {
    if (!open_) return;
    // Channels stop before their chunks are freed, because a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  int Play(AudioClip& clip, float volume, bool loop) override {
    Mix_Chunk* c = Chunk(clip);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return 0;  // every channel busy: the sound is dropped
    // The volume can be set only now, since the mixer has just picked the channel. MIX_MAX_VOLUME
    // is 128, so 0.5 becomes 64.
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    int id = next_++;
    voices_[id] = {ch, c};
    return id;
  }
  void Stop(int voice) override {
    if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
  }
  void SetVolume(int voice, float v) override {
    if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  bool IsPlaying(int voice) override { return Channel(voice) >= 0; }
  bool silent() const override { return false; }

 private:
  // The channel still playing the voice's chunk; -1 when it has ended or was reused.
  int Channel(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    int ch = it->second.first;
    if (!Mix_Playing(ch) || Mix_GetChunk(ch) != it->second.second) {
      voices_.erase(it);
      return -1;
    }
    return ch;
  }
  Mix_Chunk* Chunk(AudioClip& clip) {
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file().c_str());
    if (!c) Log::Warning("The sound '{0}' cannot be loaded: {1}", clip.file(), Mix_GetError());
    // A failed load is stored as null too, so a broken file is tried and warned about once per
    // backend, and later plays return 0.
    chunks_[clip.file()] = c;
    return c;
  }
  bool open_ = false;
  int next_ = 1;
  std::map<int, std::pair<int, Mix_Chunk*>> voices_;
  std::map<std::string, Mix_Chunk*> chunks_;
};

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> b;
  return b;
}
int gGeneration = 0;

}  // namespace

// After Shutdown the next call builds a new backend and raises the generation, which makes ids
// still held by sources stale. Code that merely stops or queries voices should check HasVoices
// first, or it would start a backend just to ask.
AudioBackend& Audio::backend() {
  auto& b = Current();
  if (!b) {
    if (!Application::isHeadless()) {
      auto m = std::make_unique<MixerAudio>();
      if (m->Open()) {
        b = std::move(m);
      } else {
        Log::Warning("No sound device ({0}); the game plays silently", SDL_GetError());
      }
    }
    if (!b) b = std::make_unique<SilentAudio>();
    ++gGeneration;
    Engine::Get().AddShutdownHook([] { Audio::Shutdown(); });
  }
  return *b;
}

std::vector<AudioEvent>& Audio::events() {
  static std::vector<AudioEvent> e;
  return e;
}

void Audio::Shutdown() { Current().reset(); }

int Audio::generation() { return gGeneration; }

// Must run before generation_ is updated, otherwise ids from an earlier backend would pass as
// current and could stop or change unrelated voices.
bool AudioSource::HasVoices() {
  if (generation_ != gGeneration || !Current()) {
    voice_ = 0;
    oneShots_.clear();
    return false;
  }
  return voice_ != 0 || !oneShots_.empty();
}

void AudioSource::Record(const AudioClip& c, float v, bool lp, bool oneShot) {
  auto& ev = Audio::events();
  // Bounds the list: at 10,001 entries the oldest 5,000 go, leaving 5,001 before the new one is
  // added.
  if (ev.size() > 10000) ev.erase(ev.begin(), ev.begin() + 5000);
  ev.push_back({c.name(), v, lp, oneShot, mute_, gameObject()->Path()});
}

// Muted voices keep running at volume 0, so unmuting resumes them mid-sound. The main voice
// returns to the present value of volume, while a one-shot returns to the level saved when it was
// played.
void AudioSource::set_mute(bool m) {
  mute_ = m;
  if (!HasVoices()) return;
  auto& b = Audio::backend();
  if (voice_) b.SetVolume(voice_, m ? 0 : volume);
  for (auto& [v, vol] : oneShots_) b.SetVolume(v, m ? 0 : vol);
}

void AudioSource::Play() {
  // Called for its side effect of clearing stale ids; the result does not matter here.
  HasVoices();
  auto& b = Audio::backend();
  generation_ = gGeneration;
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  if (!clip) return;
  voice_ = b.Play(*clip, mute_ ? 0 : volume, loop);
  Record(*clip, volume, loop, false);
}

// Ends only the main voice. One-shots play on, also when OnDisable calls this, until they finish
// or OnDestroy stops them.
void AudioSource::Stop() {
  if (HasVoices() && voice_) Audio::backend().Stop(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
  if (!c) return;
  HasVoices();
  auto& b = Audio::backend();
  generation_ = gGeneration;
  // Finished one-shots are dropped here, so the list does not grow with every sound played.
  std::erase_if(oneShots_, [&](auto& v) { return !b.IsPlaying(v.first); });
  float v = volume * volumeScale;
  // A volume of 0.5 with a scale of 0.5 stores 0.25, even while muted, so set_mute can restore it.
  // An id of 0 is not kept, though the event is still recorded.
  if (int id = b.Play(*c, mute_ ? 0 : v, false)) oneShots_.push_back({id, v});
  Record(*c, v, false, true);
}

bool AudioSource::isPlaying() { return HasVoices() && voice_ && Audio::backend().IsPlaying(voice_); }

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  Stop();
  // At engine shutdown the backend may already be gone; returning here keeps backend() from
  // creating another while objects are destroyed.
  if (!HasVoices()) return;
  auto& b = Audio::backend();
  for (auto& [v, vol] : oneShots_) b.Stop(v);
  oneShots_.clear();
}

}  // namespace eng
