#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Etc.h"
#include "core/QK/XML/ReaderXmlJson.h"

namespace {

namespace fs = std::filesystem;
using QK::XML::ReaderXmlJson;

struct Asset {
  std::string name;
  std::string text;
};

// The shipped table assets, read from disk once.
const std::vector<Asset>& ShippedAssets() {
  static const std::vector<Asset> assets = [] {
    std::vector<Asset> v;
    for (auto& e : fs::directory_iterator(fs::path(TD_RESOURCE_ROOT) / "XmlJsonDatas")) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      v.push_back({e.path().stem().string(), ss.str()});
    }
    return v;
  }();
  return assets;
}

// The floor of the table reader: base64 and inflate of every shipped table, nothing else.
void BM_InflateAllTables(benchmark::State& state) {
  const auto& assets = ShippedAssets();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& a : assets) {
      auto json = Etc::DecompressString(a.text);
      bytes += json ? json->size() : 0;
      benchmark::DoNotOptimize(json);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_InflateAllTables)->Unit(benchmark::kMillisecond);

// What the first use of the tables costs: base64, inflate, JSON and the three-level index of
// every shipped table. Target: within twice BM_InflateAllTables.
void BM_DecodeAndIndexAllTables(benchmark::State& state) {
  const auto& assets = ShippedAssets();
  size_t bytes = 0;
  for (const auto& a : assets) bytes += a.text.size();
  for (auto _ : state) {
    auto reader = std::make_unique<ReaderXmlJson>();
    for (const auto& a : assets) reader->LoadFromText(a.name, a.text);
    benchmark::DoNotOptimize(reader->index().size());
    // The game keeps its tables for the whole run: freeing them is not part of the cost.
    state.PauseTiming();
    reader.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
  state.counters["tables"] = static_cast<double>(assets.size());
}
BENCHMARK(BM_DecodeAndIndexAllTables)->Unit(benchmark::kMillisecond);

// This thread's CPU time in seconds: unlike the wall clock, it does not run on while the
// machine's other work has the core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The two above in the same iterations, each half timed on its own (this thread's CPU time):
// every iteration inflates every table, then decodes and indexes every table, so a slow minute
// of the machine slows both halves alike and `decode_over_inflate` (decoding and indexing over
// the inflate alone) holds still where the two benchmarks apart wander. Target:
// `decode_over_inflate` at most 2.
void BM_DecodeOverInflate(benchmark::State& state) {
  const auto& assets = ShippedAssets();
  double inflateSeconds = 0;
  double decodeSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (const auto& a : assets) {
      auto json = Etc::DecompressString(a.text);
      benchmark::DoNotOptimize(json);
    }
    const double inflated = ThreadSeconds();
    auto reader = std::make_unique<ReaderXmlJson>();
    for (const auto& a : assets) reader->LoadFromText(a.name, a.text);
    benchmark::DoNotOptimize(reader->index().size());
    const double decoded = ThreadSeconds();
    // Freeing the tables is in neither half, as in BM_DecodeAndIndexAllTables.
    reader.reset();
    inflateSeconds += inflated - start;
    decodeSeconds += decoded - inflated;
    state.SetIterationTime(decoded - start);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["inflate_ms"] = inflateSeconds / n * 1e3;
  state.counters["decode_ms"] = decodeSeconds / n * 1e3;
  state.counters["decode_over_inflate"] = inflateSeconds > 0 ? decodeSeconds / inflateSeconds : 0;
}
BENCHMARK(BM_DecodeOverInflate)->UseManualTime()->Unit(benchmark::kMillisecond);

// One million lookups over every turret record, integers and floats, as battles read the stats.
void BM_MillionLookups(benchmark::State& state) {
  ReaderXmlJson reader;
  for (const auto& a : ShippedAssets()) reader.LoadFromText(a.name, a.text);
  std::vector<std::string> ids;
  for (int i = 1; i <= 756; ++i) ids.push_back(std::to_string(i));
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < 1000000; ++i) {
      const std::string& id = ids[i % 756];
      sum += i % 2 ? reader.Int("TurretInfo", id, "Atk") : reader.Float("TurretInfo", id, "Buff00");
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MillionLookups)->Unit(benchmark::kMillisecond);

}  // namespace
