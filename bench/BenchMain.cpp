// The main of every benchmark program: the allocator settings the game starts with, then the benchmarks.
#include <benchmark/benchmark.h>

#include "engine/core/HeapSettings.h"

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
