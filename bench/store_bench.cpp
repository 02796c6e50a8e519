// The settings store's two costs: the main thread's share of a frame that writes settings, and
// the writer's commit until durable, for a frame of 80 keys against a single key.
//
// The store lives in a temporary folder under $VESK_BENCH_DIR, else the current directory, so
// the commits hit the real disk (a tmpfs would make fsync free and the figures meaningless).
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/vfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFrameKeys = 80;
constexpr long kTmpfsMagic = 0x01021994;

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("VESK_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::current_path()) /
        "store-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
    struct statfs fs {};
    if (::statfs(path_.c_str(), &fs) == 0 && static_cast<long>(fs.f_type) == kTmpfsMagic)
      std::fprintf(stderr, "warning: %s is on tmpfs; commit figures will not show the disk\n",
                   path_.c_str());
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

BenchDir& Dir() {
  static BenchDir dir;
  return dir;
}

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back(fmt::format("settings.option.{}", i));
  return keys;
}

// End to end: set N keys, then Save, which returns once the writer's transaction is durable.
void BM_CommitUntilDurable(benchmark::State& state) {
  const auto keys = Keys(static_cast<int>(state.range(0)));
  auto store = engine::SettingsStore::Open(Dir().path(), "commit.db");
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    for (const auto& key : keys) store.SetInt(key, flip);
    store.Save();
  }
  state.counters["keys"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_CommitUntilDurable)
    ->Arg(1)
    ->Arg(kFrameKeys)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same two commits taken in turns on one file, so both see the disk in the same state (its
// latency drifts over seconds on a shared machine); counters are the medians of each kind.
void BM_CommitUntilDurablePaired(benchmark::State& state) {
  const auto keys = Keys(kFrameKeys);
  auto store = engine::SettingsStore::Open(Dir().path(), "paired.db");
  std::vector<double> one;
  std::vector<double> eighty;
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    for (std::size_t n : {std::size_t{1}, keys.size()}) {
      const auto start = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i < n; ++i) store.SetInt(keys[i], flip);
      store.Save();
      const std::chrono::duration<double, std::micro> took =
          std::chrono::steady_clock::now() - start;
      (n == 1 ? one : eighty).push_back(took.count());
    }
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double m1 = median(one);
  const double m80 = median(eighty);
  state.counters["1key_us"] = m1;
  state.counters["80keys_us"] = m80;
  state.counters["ratio"] = m80 / m1;
}
BENCHMARK(BM_CommitUntilDurablePaired)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Main thread only: 80 boolean settings change, then the frame ends. The writer commits in the
// background meanwhile, as in the game. Registered last: its stream of commits keeps the disk
// busy for a while afterwards, which would skew the commit figures.
void BM_FrameOf80BoolsMainThread(benchmark::State& state) {
  const auto keys = Keys(kFrameKeys);
  auto store = engine::SettingsStore::Open(Dir().path(), "frame.db");
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    for (const auto& key : keys) store.SetInt(key, flip);
    store.EndFrame();
  }
  store.Save();  // after the timed loop
}
BENCHMARK(BM_FrameOf80BoolsMainThread)->Unit(benchmark::kMicrosecond);

// Console output as usual, keeping each benchmark's median (or its single run) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double time = -1;  // real time in the benchmark's unit
    std::map<std::string, double> counters;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (!median && !(run.run_type == Run::RT_Iteration && !figures_.count(run.run_name.str())))
        continue;
      auto& f = figures_[run.run_name.str()];
      f.time = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) f.counters[name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  [[nodiscard]] const Figures* Find(const std::string& name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nstore figures (medians when repeated), disk folder %s\n", Dir().path().c_str());
  if (const auto* frame = reporter.Find("BM_FrameOf80BoolsMainThread"))
    std::printf("  main thread, frame of 80 bool SetInt + EndFrame: %.2f us (goal <= 50 us)\n",
                frame->time);
  const auto* one = reporter.Find("BM_CommitUntilDurable/1/real_time");
  const auto* eighty = reporter.Find("BM_CommitUntilDurable/80/real_time");
  if (one && eighty)
    std::printf(
        "  commit until durable, run apart: 1 key %.1f us, 80 keys %.1f us, ratio %.2f "
        "(goal <= 1.5)\n",
        one->time, eighty->time, eighty->time / one->time);
  if (const auto* paired = reporter.Find("BM_CommitUntilDurablePaired/real_time"))
    std::printf(
        "  commit until durable, in turns: 1 key %.1f us, 80 keys %.1f us, ratio %.2f "
        "(goal <= 1.5)\n",
        paired->counters.at("1key_us"), paired->counters.at("80keys_us"),
        paired->counters.at("ratio"));
  return 0;
}
