/*
 * Owns the main loop: it starts a backend, advances time, runs the world and the hooks in a fixed
 * order, and shuts everything down. Init must succeed before frames can run; Run, RunFrames,
 * RunSeconds and RunUntil are all loops around RunFrame that stop once a quit is requested. Pause
 * changes are only noted when they happen and reach the scene objects at the start of a frame. The
 * Application functions at the end check links and keep display requests, which hold even while no
 * backend exists.
 */
#include "engine/app/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/MainThread.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
void DeliverApplicationPause(bool paused) {
  Log::Info("Application {0}", paused ? "paused" : "resumed");
  // The roots are gathered as handles before any message is sent, since a receiver may add or
  // destroy objects; the ones gone by their turn are skipped.
  std::vector<Handle<GameObject>> roots;
  for (Scene* scene : {SceneManager::DontDestroyScene(), SceneManager::GetActiveScene()})
    for (auto& r : scene->roots()) roots.emplace_back(r.get());
  for (auto& h : roots)
    if (h) BroadcastMessage(h.get(), "OnApplicationPause", MessageArg{paused ? 1 : 0});
}
}  // namespace

Engine& Engine::Get() {
  static Engine e;
  return e;
}

bool Engine::Init(const EngineConfig& cfg) {
  cfg_ = cfg;
  if (!cfg.resources.empty()) Resources::SetRoot(cfg.resources);
  // The data folder must be set before the log file, whose path is built from it.
  if (!cfg.data.empty()) DataDir::Set(cfg.data);
  if (cfg.logToFile) Log::SetFile(DataDir::File("td.log"));
  // A given seed makes the random sequence repeatable; otherwise the clock picks one.
  uint32_t seed =
      cfg.seedSet ? cfg.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(seed);
  backend_ = cfg.headless ? MakeHeadlessBackend() : MakeSdlBackend();
  if (!backend_->Init(cfg.width, cfg.height, cfg.title)) {
    // Dropping the backend after a failed start makes a later Run return 1 instead of entering a
    // frame.
    backend_.reset();
    return false;
  }
  // Display requests made before this point had no backend to go to, so they are applied now.
  if (Application::keepScreenOn()) backend_->SetKeepScreenOn(true);
  if (Application::targetFrameRate() > 0) backend_->SetFrameRate(Application::targetFrameRate());
  Time::s() = Time::State{};
  quit_ = false;
  exitCode_ = 0;
  fixedAccumulator_ = 0;
  // The first frame measures its time from here rather than from zero.
  lastFrameTime_ = backend_->Now();
  return true;
}

void Engine::RunHooks(Phase p) {
  // Hooks may add or remove hooks. One added now waits for the next run of its phase; one
  // removed now is only blanked (it may be the one running) and leaves the list once no run is
  // under way. Each hook lives in its own allocation, so a list that grows meanwhile moves
  // nothing that runs.
  int newest = nextHook_;
  ++hookRuns_;
  auto& list = hooks_[static_cast<size_t>(p)];
  for (size_t i = 0; i < list.size(); ++i) {
    Hook& h = *list[i];
    if (h.id < newest && !h.removed) h.fn();
  }
  // Hooks may start further runs, so only the outermost one erases. It goes through the lists of
  // all phases, because a hook can remove one that belongs to another phase.
  if (--hookRuns_ == 0 && hooksRemoved_) {
    hooksRemoved_ = false;
    for (auto& l : hooks_) std::erase_if(l, [](const std::unique_ptr<Hook>& h) { return h->removed; });
  }
}

void Engine::RunFrame() {
  World& world = World::Get();
  Time::State& t = Time::s();
  double frameStart = backend_->Now();

  MainThread::Drain();
  backend_->PollEvents();
  if (backend_->quitRequested) Quit(0);
  if (backend_->appPaused != appPaused_) SetApplicationPaused(backend_->appPaused);
  // Several changes before a frame lead to one delivery, which carries the latest state.
  if (pauseNotice_) {
    pauseNotice_ = false;
    DeliverApplicationPause(appPaused_);
  }
  Input::BeginFrame();

  double now = backend_->Now();
  double real = now - lastFrameTime_;
  lastFrameTime_ = now;
  // The first headless frame gets a nominal length, such as 1/60 s at a rate of 60, instead of the
  // measured one.
  if (backend_->headless() && t.frameCount == 0) real = 1.0 / cfg_.frameRate;
  // A long stall is cut to the maximum, so one frame cannot jump far ahead; the time scale is
  // applied after the cut.
  float unscaled = static_cast<float>(std::min(real, static_cast<double>(t.maximumDeltaTime)));
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.realtime = now;
  t.time += t.deltaTime;
  t.unscaledTime += unscaled;
  t.frameCount += 1;

  world.RunStarts();

  // Fixed steps follow scaled time; a slow frame feeds at most maximumDeltaTime of them.
  fixedAccumulator_ += t.deltaTime;
  // A maximum of 0.33 with steps of 0.02 allows 17 steps in a frame, and at least one is allowed
  // in any case.
  int maxSteps = std::max(1, static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)));
  float frameDelta = t.deltaTime;
  int steps = 0;
  // With steps of 0.02, a frame of 0.05 runs two and carries 0.01 over. The tiny margin keeps
  // rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < maxSteps) {
    t.inFixedStep = true;
    // Code run inside a fixed step reads the step length as its delta; the frame's own value is
    // put back after the loop.
    t.deltaTime = t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    world.RunFixedUpdate();
    RunHooks(Phase::AfterFixedStep);
    world.ResumeRoutines(WaitKind::FixedStep);
    t.inFixedStep = false;
    fixedAccumulator_ -= t.fixedDeltaTime;
    ++steps;
  }
  // If the step limit was reached and more than one step is still owed, the backlog is dropped, so
  // it cannot slow the following frames as well.
  if (steps == maxSteps && fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0;
  t.deltaTime = frameDelta;

  // Starts run a second time so that components created during the fixed steps are started before
  // their first update.
  world.RunStarts();
  RunHooks(Phase::BeforeUpdate);
  world.RunUpdate();
  // Routines waiting for the next frame resume between Update and LateUpdate.
  world.ResumeRoutines(WaitKind::Frame);
  world.RunLateUpdate();
  RunHooks(Phase::AfterLateUpdate);

  backend_->renderer().Clear(clearColor);
  RunHooks(Phase::Render);
  backend_->Present();

  world.ResumeRoutines(WaitKind::EndOfFrame);
  RunHooks(Phase::EndOfFrame);
  // Destroyed objects are processed only after the hooks and routines of the frame, and before
  // scene changes are pumped.
  world.ProcessDestroys();
  SceneManager::Pump();
  PlayerPrefs::SaveIfDirty();

  backend_->WaitFrame(1.0 / cfg_.frameRate, frameStart);
}

int Engine::Run(int64_t frames) {
  if (!backend_) return 1;
  // A negative count runs until a quit is requested.
  for (int64_t i = 0; !quit_ && (frames < 0 || i < frames); ++i) RunFrame();
  return exitCode_;
}

void Engine::RunFrames(int64_t n) {
  for (int64_t i = 0; i < n && !quit_; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
  // Part of a frame counts as a whole one: 0.51 s at 60 frames a second gives 31. The small
  // subtraction keeps rounding noise from adding a frame to an exact product.
  int64_t n = static_cast<int64_t>(std::ceil(seconds * cfg_.frameRate - 1e-9));
  RunFrames(n);
}

bool Engine::RunUntil(const std::function<bool()>& cond, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && !quit_; ++i) {
    if (cond()) return true;
    RunFrame();
  }
  // The last check counts a condition that the final allowed frame has just met.
  return cond();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  // The backend's flag is set as well, or the comparison at the next frame's start would undo this
  // change.
  if (backend_) backend_->appPaused = paused;
  pauseNotice_ = true;
}

void Engine::Quit(int code) {
  if (!quit_) Log::Info("Quit requested ({0})", code);
  quit_ = true;
  // The latest call decides the exit code, while only the first is logged.
  exitCode_ = code;
}

int Engine::AddHook(Phase phase, std::function<void()> fn) {
  int id = nextHook_++;
  hooks_[static_cast<size_t>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(fn)}));
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto& list : hooks_) {
    // With no run under way the hook is erased at once; otherwise it is only marked, so the list
    // being walked does not shift.
    if (hookRuns_ == 0) {
      std::erase_if(list, [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
      continue;
    }
    for (auto& h : list)
      if (h->id == id) {
        h->removed = true;
        hooksRemoved_ = true;
      }
  }
}

int Engine::AddShutdownHook(std::function<void()> fn) {
  shutdownHooks_.push_back(std::move(fn));
  // The result is the number of shutdown hooks so far, not an id that RemoveHook understands.
  return static_cast<int>(shutdownHooks_.size());
}

void Engine::Shutdown() {
  // Answers cut off by the closing (a backend call still in flight) see a quit, not a failure.
  quit_ = true;
  // The list is moved out first, so a hook that registers another cannot disturb the loop.
  auto hooks = std::move(shutdownHooks_);
  shutdownHooks_.clear();
  for (auto& fn : hooks) fn();
  MainThread::Drain();
  // The world is cleared before the preferences are saved, so values written during its teardown
  // are still stored; the backend is released only after that.
  World::Get().Clear();
  PlayerPrefs::SaveIfDirty();
  SecurePrefs::SaveIfDirty();
  for (auto& list : hooks_) list.clear();
  backend_.reset();
  Input::Reset();
}

namespace {
std::string& LastUrl() {
  static std::string u;
  return u;
}
}  // namespace

bool Application::IsOpenableUrl(const std::string& url) {
  if (url.size() > 2048) return false;
  static const std::string kAllowed =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&()*+,;=%";
  if (url.find_first_not_of(kAllowed) != std::string::npos) return false;
  static const std::string kStore = "market://details?id=";
  if (url.rfind(kStore, 0) == 0) {
    // A store link may carry nothing after the package name, because the characters for further
    // parameters are not accepted here.
    std::string package = url.substr(kStore.size());
    return !package.empty() &&
           package.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._") ==
               std::string::npos;
  }
  for (const char* scheme : {"https://", "http://"}) {
    std::string s = scheme;
    if (url.rfind(s, 0) != 0) continue;
    // A host must follow; "https:///x" or "https://@x" name none.
    size_t end = url.find_first_of("/?#", s.size());
    std::string host = url.substr(s.size(), end == std::string::npos ? std::string::npos : end - s.size());
    // A leading colon would mean a port without a host, and an at sign would put user details
    // before it; both are refused.
    return !host.empty() && host.find('@') == std::string::npos && host.front() != ':';
  }
  return false;
}

void Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("The link '{0}' is not a web or store address; it is not opened", url);
    return;
  }
  // The link is recorded before the headless check, so lastOpenedURL also reports links that were
  // not really opened.
  LastUrl() = url;
  Log::Info("Open link {0}", url);
  if (isHeadless()) return;
  SDL_OpenURL(url.c_str());
}

const std::string& Application::lastOpenedURL() { return LastUrl(); }

bool Application::isHeadless() {
  Backend* b = Engine::Get().backend();
  // Having no backend, before Init or after Shutdown, counts as headless.
  return !b || b->headless();
}

namespace {
struct DisplayRequests {
  bool keepScreenOn = false;
  int frameRate = 0;
};
DisplayRequests& Requests() {
  static DisplayRequests r;
  return r;
}
}  // namespace

void Application::SetKeepScreenOn(bool on) {
  Requests().keepScreenOn = on;
  if (Backend* b = Engine::Get().backend()) b->SetKeepScreenOn(on);
}

bool Application::keepScreenOn() { return Requests().keepScreenOn; }

void Application::SetTargetFrameRate(int fps) {
  // A rate outside 1 to 240 keeps the earlier request; 0 there means none has been made, and Init
  // then leaves the backend's rate alone.
  if (fps < 1 || fps > 240) {
    Log::Warning("A frame rate of {0} per second is not used; it stays at {1}", fps, Requests().frameRate);
    return;
  }
  Requests().frameRate = fps;
  if (Backend* b = Engine::Get().backend()) b->SetFrameRate(fps);
}

int Application::targetFrameRate() { return Requests().frameRate; }

}  // namespace eng
