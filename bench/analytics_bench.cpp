// Cost of Analytics::Event on the main thread (store commits amortised over batches).
#include "engine/app/analytics.h"
#include "engine/app/analytics_recorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each call makes a fresh directory: mkdtemp replaces the X's inside the string's own buffer, so
// the pattern must be a mutable string. Only the directory exists on return, not the database, and
// the caller must delete it.
std::filesystem::path TempStore() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return std::filesystem::path(pattern) / "analytics.db";
}

void BM_EventNoSink(benchmark::State& state) {
  engine::Analytics::ResetState();
  for (auto _ : state) engine::Analytics::Event("level_complete");
}
BENCHMARK(BM_EventNoSink);

void BM_EventToStore(benchmark::State& state) {
  const auto file = TempStore();
  if (!engine::Analytics::OpenStore(file)) std::abort();
  for (auto _ : state) engine::Analytics::Event("level_complete");
  // Closed before its directory is removed, and after the loop, so neither step is timed.
  engine::Analytics::CloseStore();
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_EventToStore);

}  // namespace

BENCHMARK_MAIN();
