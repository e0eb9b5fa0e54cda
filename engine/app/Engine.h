#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Backend.h"

namespace eng {

struct EngineConfig {
  bool headless = true;
  std::string resources;  // empty: the build's resource folder
  std::string data;       // empty: the XDG data folder
  std::string title = "td";
  int width = 720;  // reference resolution, portrait
  int height = 1280;
  double frameRate = 60;  // frames per second (virtual in headless runs)
  bool seedSet = false;
  uint32_t seed = 0;
  bool logToFile = true;
};

// The frame loop, in one place. Each frame: main-thread work, input, clocks, Start, the fixed
// steps (FixedUpdate, physics, fixed-step routines), Update, routines, LateUpdate, drawing,
// end-of-frame routines, deferred destroys, scene changes, preference writes.
class Engine {
 public:
  static Engine& Get();

  bool Init(const EngineConfig& cfg);
  // Runs until Quit or the window closes; frames < 0 means no limit. Returns the exit code.
  int Run(int64_t frames = -1);
  void RunFrame();
  // Headless driver: advance exactly N frames, or at least this much virtual time.
  void RunFrames(int64_t n);
  void RunSeconds(double seconds);
  // Advances frames until the condition holds or the frame limit runs out; returns whether it held.
  bool RunUntil(const std::function<bool()>& cond, int64_t maxFrames);

  // The app going to the background (true) or coming back (false), as a phone reports it. The
  // message "OnApplicationPause" (int 1 or 0) reaches every active object at the start of the next
  // frame. The window reports minimising; tests and the headless driver call this.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }

  // A clean shutdown that tests can observe: the loop ends after this frame.
  void Quit(int code = 0);
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }
  // Saves preferences, destroys every object and closes the backend.
  void Shutdown();

  // Engine systems (physics, UI events, layout, drawing) hook into the frame here.
  enum class Phase { BeforeUpdate, AfterFixedStep, AfterLateUpdate, Render, EndOfFrame };
  int AddHook(Phase phase, std::function<void()> fn);
  void RemoveHook(int id);
  // Functions run by Shutdown before objects are destroyed (flush saves, close connections).
  int AddShutdownHook(std::function<void()> fn);

  Backend* backend() { return backend_.get(); }
  Renderer* renderer() { return backend_ ? &backend_->renderer() : nullptr; }
  const EngineConfig& config() const { return cfg_; }
  bool initialized() const { return backend_ != nullptr; }
  Color clearColor{0.08f, 0.09f, 0.12f, 1};

 private:
  Engine() = default;
  void RunHooks(Phase p);
  EngineConfig cfg_;
  std::unique_ptr<Backend> backend_;
  struct Hook {
    int id;
    std::function<void()> fn;
    bool removed = false;
  };
  static constexpr size_t kPhases = static_cast<size_t>(Phase::EndOfFrame) + 1;
  std::vector<std::unique_ptr<Hook>> hooks_[kPhases];  // by phase, in the order added
  int hookRuns_ = 0;                                   // runs of RunHooks under way (a hook may run a frame)
  bool hooksRemoved_ = false;
  std::vector<std::function<void()>> shutdownHooks_;
  int nextHook_ = 1;
  bool quit_ = false;
  int exitCode_ = 0;
  double lastFrameTime_ = 0;
  double fixedAccumulator_ = 0;
  bool appPaused_ = false;
  bool pauseNotice_ = false;  // a change of appPaused_ not yet delivered
};

// The app-level calls of the game: quitting and opening links.
class Application {
 public:
  static void Quit(int code = 0) { Engine::Get().Quit(code); }
  // No browser is opened in headless runs; the link is logged and remembered for tests. Only a link
  // IsOpenableUrl accepts is handed on; any other is refused with a warning.
  static void OpenURL(const std::string& url);
  // An http or https address with a host, or a store address "market://details?id=PACKAGE", made only of
  // the characters a web address may hold unescaped (no spaces, quotes or controls), at most 2,048 long.
  static bool IsOpenableUrl(const std::string& url);
  static const std::string& lastOpenedURL();
  static bool isHeadless();
  // Keeps the screen awake while the game runs (a window; nothing headless). The last request is
  // remembered and applied to a backend started later.
  static void SetKeepScreenOn(bool on);
  static bool keepScreenOn();
  // The frames per second the window is paced at; headless runs keep their virtual step. Values outside
  // 1 to 240 are refused with a warning.
  static void SetTargetFrameRate(int fps);
  // The last accepted request, 0 before any.
  static int targetFrameRate();
};

}  // namespace eng
