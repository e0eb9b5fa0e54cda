// The UI's cost per frame: laying out and drawing (headless) a screen of 500 objects, and the real
// window's frame with a lobby-sized screen, as the main thread's CPU time (needs a display;
// skipped without one). The window target is well inside 16 ms a frame at 60 frames per second.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

bool Start(bool headless) {
  eng::Engine& e = eng::Engine::Get();
  if (e.initialized() && e.backend()->headless() == headless) return true;
  eng::Log::SetStderr(false);
  if (e.initialized()) e.Shutdown();
  eng::World::Get().Clear();
  eng::SceneManager::Reset();
  eng::EngineConfig cfg;
  cfg.headless = headless;
  cfg.logToFile = false;
  cfg.seedSet = true;
  cfg.data = (std::filesystem::temp_directory_path() / "td-ui-bench").string();
  return e.Init(cfg);
}

// A lobby-like screen: a header, a grid of 63 cards (picture, frame, label) and rows of buttons,
// filled up to `objects` UI objects.
eng::GameObject* BuildScreen(int objects) {
  eng::SceneManager::Register("UiBench", [](eng::Scene&) {});
  eng::SceneManager::LoadScene("UiBench");
  eng::Engine::Get().RunFrames(1);
  eng::GameObject* canvas = eng::GameObject::Create("UI");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::CanvasScaler>();
  canvas->AddComponent<eng::Canvas>();
  auto* bg = eng::GameObject::Create("Bg", canvas)->AddComponent<eng::Image>();
  eng::RectTransform::Of(bg->gameObject())->FillParent();
  bg->color = {0.1f, 0.12f, 0.2f, 1};
  eng::GameObject* grid = eng::GameObject::Create("Grid", canvas);
  auto* grt = eng::RectTransform::Ensure(grid);
  grt->set_sizeDelta({700, 1100});
  auto* g = grid->AddComponent<eng::GridLayoutGroup>();
  g->cellSize = {130, 150};
  g->spacing = {8, 8};
  g->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 5;
  auto frame = eng::SpriteCache::Load("Sprite/UI/Panel");
  int made = 3;
  for (int i = 0; made < objects; ++i) {
    eng::GameObject* card = eng::GameObject::Create("Card", grid);
    auto* back = card->AddComponent<eng::Image>();
    back->sprite = frame;
    back->type = eng::Image::Type::Sliced;
    char path[64];
    std::snprintf(path, sizeof path, "Sprite/Turret/Turret_%02d", i % 63);
    auto* pic = eng::GameObject::Create("Pic", card)->AddComponent<eng::Image>();
    pic->sprite = eng::SpriteCache::Load(path);
    eng::RectTransform::Of(pic->gameObject())->set_sizeDelta({100, 100});
    auto* label = eng::GameObject::Create("Label", card)->AddComponent<eng::Text>();
    label->set_text("Lv." + std::to_string(i % 12 + 1));
    label->fontSize = 24;
    label->alignment = eng::TextAnchor::LowerCenter;
    eng::RectTransform::Of(label->gameObject())->FillParent();
    made += 3;
  }
  return canvas;
}

void BM_UiLayoutAndHeadlessDraw500(benchmark::State& state) {
  if (!Start(true)) {
    state.SkipWithError("the engine cannot start");
    return;
  }
  BuildScreen(500);
  eng::UiSystem::LayoutNow();
  eng::UiSystem::DrawNow();
  for (auto _ : state) {
    eng::UiSystem::LayoutNow();
    eng::UiSystem::DrawNow();
  }
  state.counters["graphics"] = eng::UiSystem::drawnGraphics();
}
BENCHMARK(BM_UiLayoutAndHeadlessDraw500)->Unit(benchmark::kMicrosecond);

void BM_UiWindowFrameLobbySized(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  if (!Start(false)) {
    state.SkipWithError("the window cannot open");
    return;
  }
  BuildScreen(500);
  eng::Engine::Get().RunFrames(2);
  // The main thread's CPU time: the window sleeps until the next 60 Hz frame is due.
  auto cpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    double start = cpu();
    eng::Engine::Get().RunFrame();
    state.SetIterationTime(cpu() - start);
  }
  state.counters["graphics"] = eng::UiSystem::drawnGraphics();
}
BENCHMARK(BM_UiWindowFrameLobbySized)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
