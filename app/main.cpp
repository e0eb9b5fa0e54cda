// td: the game. A window by default; --headless runs the same frames with no window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/UiSetup.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/HeapSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

// Accepts a whole number from 0 up. "12x" fails on the text left at end, "" on the empty check and
// "-1" on the sign; a number too large for long long is clamped to the largest one. out is written
// even on failure, so use it only after true.
bool ParseCount(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  eng::CommandLine cl;
  cl.Flag("help", "show this help and exit");
  cl.Flag("version", "show the version and exit");
  cl.Flag("headless", "run with no window");
  cl.Value("frames", "N", "stop after N frames");
  cl.Value("resources", "DIR", "the resource folder (default: the build's resources)");
  cl.Value("data", "DIR", "keep the player's data in DIR (default: the XDG data folder)");
  cl.Value("seed", "N", "seed the shared random source, so a run repeats");
  GameSetup::Declare(cl);
  UiSetup::Declare(cl);
  InputScript::Declare(cl);
  if (!cl.Parse(argc, argv)) {
    std::fprintf(stderr, "td: %s\n", cl.error().c_str());
    return 2;
  }
  // Help and version leave before the engine is touched, so they open no window.
  if (cl.Has("help")) {
    std::fputs(cl.Help("td").c_str(), stdout);
    return 0;
  }
  if (cl.Has("version")) {
    std::printf("td %s\n", TD_VERSION);
    return 0;
  }

  eng::EngineConfig cfg;
  cfg.headless = cl.Has("headless");
  if (auto r = cl.Get("resources")) cfg.resources = *r;
  if (auto d = cl.Get("data")) cfg.data = *d;
  // -1 stands for no --frames option; ParseCount refuses negative numbers, so the option itself
  // can never give it.
  long long frames = -1;
  if (auto f = cl.Get("frames"); f && !ParseCount(*f, frames)) {
    std::fprintf(stderr, "td: --frames needs a whole number, not '%s'\n", f->c_str());
    return 2;
  }
  if (auto s = cl.Get("seed")) {
    long long seed = 0;
    // The seed is kept in 32 bits, so 4294967296 is refused here instead of wrapping to 0.
    if (!ParseCount(*s, seed) || seed > 0xFFFFFFFFLL) {
      std::fprintf(stderr, "td: --seed needs a whole number from 0 to 4294967295, not '%s'\n", s->c_str());
      return 2;
    }
    // The flag tells --seed 0 apart from no seed at all.
    cfg.seedSet = true;
    cfg.seed = static_cast<uint32_t>(seed);
  }

  eng::Engine& engine = eng::Engine::Get();
  if (!engine.Init(cfg)) {
    std::fprintf(stderr, "td: the engine could not start (see the log)\n");
    return 1;
  }
  std::string error;
  // The first failure stops the chain and leaves its message in error. UiSetup goes first because
  // it installs the layouts and the scene loader, and the script comes last, once the game's parts
  // are up. The engine is already running here, so this exit must shut it down.
  if (!UiSetup::Start(cl, error) || !GameSetup::Start(cl, error) || !InputScript::Start(cl, error)) {
    std::fprintf(stderr, "td: %s\n", error.c_str());
    engine.Shutdown();
    return 2;
  }
  UiSetup::AfterGameStart(cl);
  // The first scene comes from its layout file, "Scenes/Preload".
  eng::SceneManager::LoadScene("Preload");
  int code = engine.Run(frames);
  engine.Shutdown();
  // The pixels were copied during the run, so the file can be written after the engine has shut
  // down.
  if (!UiSetup::Finish(error)) {
    std::fprintf(stderr, "td: %s\n", error.c_str());
    // A non-zero code from the run is kept; the failed screenshot gives 1 only when the run itself
    // ended with 0.
    return code ? code : 1;
  }
  return code;
}
