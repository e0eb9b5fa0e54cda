/*
 * Measures two separate costs: one engine frame that dispatches callbacks to 10,000 components,
 * and unpacking a 1 MiB text. The frame benchmark builds its scene in the shared World of a
 * headless engine that is started once. The decompression benchmark needs no running engine, only
 * a seeded generator and the envelope functions.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/Etc.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "engine/prefs/DataDir.h"

namespace {

// A little work per callback, so the frame cost is the engine's dispatch plus a realistic touch.
class Ticker : public eng::Component {
  ENG_COMPONENT(Ticker)
 public:
  uint64_t ticks = 0;
  void Update() override { ++ticks; }
  void FixedUpdate() override { ticks += 2; }
  void LateUpdate() override { ticks ^= 1; }
};

// The library may call a benchmark function several times while it settles on an iteration count,
// so the static flag limits Init to one run per process.
void StartHeadless() {
  static bool started = false;
  if (started) return;
  started = true;
  eng::Log::SetStderr(false);
  std::string dir = (std::filesystem::temp_directory_path() / "td-bench-engine").string();
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.data = dir;
  cfg.logToFile = false;
  cfg.seedSet = true;
  eng::Engine::Get().Init(cfg);
}

// One frame of a scene with 10,000 active components on 1,000 objects in ten groups.
void BM_FrameWith10000Components(benchmark::State& state) {
  StartHeadless();
  eng::World::Get().Clear();
  // 10 groups × 100 units × 10 tickers = 10,000 components; the groups themselves carry no Ticker.
  for (int g = 0; g < 10; ++g) {
    auto* group = eng::GameObject::Create("Group" + std::to_string(g));
    for (int o = 0; o < 100; ++o) {
      auto* go = eng::GameObject::Create("Unit", group);
      for (int c = 0; c < 10; ++c) go->AddComponent<Ticker>();
    }
  }
  eng::Engine::Get().RunFrames(2);  // Start calls out of the way
  for (auto _ : state) eng::Engine::Get().RunFrame();
  // Read before the Clear below, while the scene's components still exist.
  state.counters["components"] = static_cast<double>(eng::World::Get().liveComponentCount());
  eng::World::Get().Clear();
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

// Decompressing a 1 MiB table text from its envelope.
void BM_DecompressOneMebibyteTable(benchmark::State& state) {
  std::string table;
  table.reserve(1 << 20);
  eng::RandomGenerator g(7);
  table += "Id,Name,Atk,AtkSpeed,Range,Grade\r\n";
  for (int row = 0; table.size() < (1u << 20); ++row) {
    table += std::to_string(row) + ",Turret" + std::to_string(g.Range(0, 64)) + "," + std::to_string(g.Range(1, 5000)) +
             "," + std::to_string(g.Range(0.1f, 3.0f)) + "," + std::to_string(g.Range(1, 9)) + "," +
             std::to_string(g.Range(0, 5)) + "\r\n";
  }
  // The last row can run past the limit, so the text is cut to exactly 1,048,576 bytes, possibly
  // mid-row.
  table.resize(1 << 20);
  std::string envelope = Etc::CompressString(table);
  for (auto _ : state) {
    auto text = Etc::DecompressString(envelope);
    benchmark::DoNotOptimize(text);
  }
  // Counts unpacked bytes, so the reported rate is output throughput, not envelope bytes read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
  state.counters["envelope_bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_DecompressOneMebibyteTable)->Unit(benchmark::kMillisecond);

}  // namespace
