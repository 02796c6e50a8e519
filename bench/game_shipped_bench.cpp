// The shipped gameplay scene on the shipped assets: loading level 1 from the request until its
// first frame (with the loading bar's course) and the logic frame during a chase, headless; the
// start view of level 1 and the chase drawn offscreen at 1280 x 720.
// Counters: wall times, frames, whether the bar only rose and reached full, median and p99 frame
// time, heap allocations per steady-state frame, resident memory, and draw calls per frame.
#include "allocation_counter.h"
#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/settings_store.h"
#include "engine/gpu/device.h"
#include "engine/render/renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"
#include "engine/window/window.h"
#include "game/core/vesk_scene_manager.h"
#include "game/enemy/killer_clown.h"
#include "game/register_game_types.h"
#include "kits/fpkit/kit_core.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

using bench_alloc::allocations;
using bench_alloc::counting;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGameplay = 1;
using Clock = std::chrono::steady_clock;

double Us(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// A game world on the shipped assets with its own navigation cache folder.
struct Game {
  explicit Game(int difficulty) : cache(std::filesystem::temp_directory_path() / ("vesk_shipped_bench_" + std::to_string(::getpid()))) {
    engine::Log::SetEnabled(false);
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameTypes();
    engine::Random::Seed(19);
    engine::Time::SetTimeScale(1.f);
    store.SetInt("difficultyLevel", difficulty);
    world = std::make_unique<engine::World>();
    engine::LoadErrors errors;
    scenes = &engine::EngineRuntime::Install(*world, {VESK_SOURCE_DIR "/assets", cache, &store}, errors);
  }
  ~Game() {
    world.reset();
    std::filesystem::remove_all(cache);
  }
  bool Open() {
    engine::LoadErrors errors;
    if (!scenes->LoadSceneNow(kGameplay, errors)) return false;
    world->Step(kFrame);
    return true;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  std::filesystem::path cache;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  std::unique_ptr<engine::World> world;
  engine::SceneManager* scenes = nullptr;
};

// The process's resident memory, megabytes (VmRSS); 0 when it cannot be read.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

engine::Slider* Bar(engine::World& world) {
  engine::GameObject* o = world.Find("/SceneManager/LoadingCanvas/LoadingScreen/ProgressBar");
  return o ? o->GetComponent<engine::Slider>() : nullptr;
}

// From the menu's request (VeskSceneManager.LoadScene(1)) until the first frame of level 1, cold:
// each run has a fresh navigation cache, so the bake at load is inside the time.
void BM_GameplayLoadToFirstFrame(benchmark::State& state) {
  double totalUs = 0;
  long frames = 0;
  bool monotonic = true;
  float first = -1;
  float last = -1;
  float highest = 0;
  long barFrames = 0;
  double resident = 0;
  for (auto _ : state) {
    Game g(2);
    engine::LoadErrors errors;
    if (!g.scenes->LoadSceneNow(0, errors)) {
      state.SkipWithError("the menu does not load");
      return;
    }
    g.Step(5);
    vesk::VeskSceneManager* sm = vesk::VeskSceneManager::Instance();
    if (!sm) {
      state.SkipWithError("no scene manager");
      return;
    }
    const auto t0 = Clock::now();
    sm->LoadScene(kGameplay);
    float previous = -1;
    int n = 0;
    bool loading = true;
    // The scene is read on a worker thread: bounded by wall time, frames run unpaced.
    for (; loading && Clock::now() - t0 < std::chrono::seconds(120); ++n) {
      g.Step();
      sm = vesk::VeskSceneManager::Instance();
      loading = (sm && sm->IsLoading()) || g.scenes->activeBuildIndex() != kGameplay;
      if (engine::Slider* bar = Bar(*g.world); bar && bar->gameObject().activeInHierarchy()) {
        const float v = bar->normalizedValue();
        if (previous >= 0 && v < previous) monotonic = false;
        if (first < 0) first = v;
        previous = v;
        highest = std::max(highest, v);
        last = v;
        ++barFrames;
      }
    }
    g.Step();  // the new scene's first frame
    const auto t1 = Clock::now();
    totalUs += Us(t0, t1);
    frames += n + 1;
    resident = std::max(resident, ResidentMb());  // with level 1 open
    if (g.scenes->activeBuildIndex() != kGameplay) {
      state.SkipWithError("level 1 did not open");
      return;
    }
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["load_to_first_frame_ms"] = totalUs / iterations / 1000.0;
  state.counters["frames"] = static_cast<double>(frames) / iterations;
  state.counters["bar_frames"] = static_cast<double>(barFrames) / iterations;
  state.counters["bar_first"] = first;
  state.counters["bar_last"] = last;
  state.counters["bar_max"] = highest;
  state.counters["bar_monotonic"] = monotonic ? 1 : 0;
  state.counters["resident_mb"] = resident;
}
BENCHMARK(BM_GameplayLoadToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// Opens the gameplay scene past its intro and sets the clown chasing a player he cannot catch
// (chase distance and speed set after his first frame, so the chase runs on and on). The player
// stands by a waypoint ahead of the clown's current one. Returns the clown, or null (and the
// bench skipped) when the scene or its actors are missing.
vesk::KillerClown* StartEndlessChase(Game& g, benchmark::State& state, bool farSide) {
  if (!g.Open()) {
    state.SkipWithError("the gameplay scene does not load");
    return nullptr;
  }
  g.Step(20);
  (void)engine::UiScript(*g.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
  g.Step(2);
  auto* clown = g.world->FindObjectOfType<vesk::KillerClown>();
  engine::GameObject* player = fpkit::KitCore::Instance() ? fpkit::KitCore::Instance()->player() : nullptr;
  if (!clown || !player || clown->wP.empty()) {
    state.SkipWithError("no clown or player");
    return nullptr;
  }
  // Far: some waypoints away, on the other floor's side of the ring; else the next waypoint.
  const std::size_t ahead = farSide ? clown->wP.size() / 2 : 1;
  const std::size_t at = (static_cast<std::size_t>(clown->currentWPIndex) + ahead) % clown->wP.size();
  player->transform().SetPosition(clown->wP[at]->position() + glm::vec3(0, 0.05f, 0));
  clown->chaseDistance = 200;
  clown->chaseSpeed = 0.4f;
  return clown;
}

// The whole logic frame (world.Step, no renderer) while the clown chases a player he cannot
// catch: chase distance and speed are set after his first frame so the chase runs on and on.
void BM_ChaseLogicFrame(benchmark::State& state) {
  Game g(4);
  vesk::KillerClown* clown = StartEndlessChase(g, state, true);
  if (!clown) return;
  const int warmUp = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(frames));
  long made = 0;
  long chaseFrames = 0;
  for (auto _ : state) {
    for (int f = 0; f < warmUp + frames; ++f) {
      const bool measured = f >= warmUp;
      const long before = allocations.load(std::memory_order_relaxed);
      counting = measured;
      const auto t0 = Clock::now();
      g.world->Step(kFrame);
      const auto t1 = Clock::now();
      counting = false;
      if (measured) {
        made += allocations.load(std::memory_order_relaxed) - before;
        us.push_back(Us(t0, t1));
        if (clown->State() == vesk::ClownAIState::Chase) ++chaseFrames;
      }
    }
  }
  std::sort(us.begin(), us.end());
  state.counters["median_frame_us"] = us[us.size() / 2];
  state.counters["p99_frame_us"] = us[us.size() * 99 / 100];
  state.counters["slowest_frame_us"] = us.back();
  state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(us.size());
  state.counters["chase_frames"] = static_cast<double>(chaseFrames);
  state.counters["frames"] = static_cast<double>(us.size());
  state.counters["resident_mb"] = ResidentMb();
}
// 5 s of warm-up, then 30 s of chase at 60 frames per second.
BENCHMARK(BM_ChaseLogicFrame)->Args({300, 1800})->Iterations(1)->Unit(benchmark::kMillisecond);

// Draw calls over measured frames: the mean and the worst frame (the goal holds for every frame),
// the scene's share (opaque and transparent instanced draws), texture binds and what was drawn.
struct DrawCounts {
  double frames = 0, draws = 0, batches = 0, visible = 0, textureBinds = 0, most = 0, triangles = 0;
  void Add(const engine::RenderStats& s) {
    frames += 1;
    const auto d = static_cast<double>(s.gpu.drawCalls);
    draws += d;
    most = std::max(most, d);
    batches += static_cast<double>(s.batches);
    visible += static_cast<double>(s.visibleObjects);
    textureBinds += static_cast<double>(s.gpu.textureBinds);
    triangles += static_cast<double>(s.gpu.triangles);
  }
  void Report(benchmark::State& state) const {
    const double n = std::max(frames, 1.0);
    state.counters["draw_calls"] = draws / n;
    state.counters["draw_calls_max"] = most;
    state.counters["scene_batches"] = batches / n;
    state.counters["texture_binds"] = textureBinds / n;
    state.counters["visible_objects"] = visible / n;
    state.counters["triangles"] = triangles / n;
  }
};

std::unique_ptr<engine::Window> OpenWindow1280x720(benchmark::State& state) {
  engine::WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.offscreen = true;
  std::string error;
  auto window = engine::Window::Open(o, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  (void)engine::Screen::SetResolution(1280, 720);
  return window;
}

// Level 1 as the player first sees it: past the intro, standing where the level puts him, the
// on-screen controls and the quest line up. The view does not move, so this is the interface's
// share at its fullest next to a room of decals.
void BM_StartViewDrawCalls1280x720(benchmark::State& state) {
  auto window = OpenWindow1280x720(state);
  if (!window) return;
  Game g(2);
  if (!g.Open()) {
    state.SkipWithError("the gameplay scene does not load");
    return;
  }
  g.Step(20);
  (void)engine::UiScript(*g.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
  g.Step(30);
  auto& renderer = g.world->AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
  const int warmUp = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  DrawCounts counts;
  for (auto _ : state) {
    for (int f = 0; f < warmUp + frames; ++f) {
      g.world->Step(kFrame);
      window->Swap();
      engine::gpu::Device::Finish();
      if (f >= warmUp) counts.Add(renderer.stats());
    }
  }
  counts.Report(state);
}
BENCHMARK(BM_StartViewDrawCalls1280x720)->Args({2, 10})->Iterations(1)->Unit(benchmark::kMillisecond);

// The same chase drawn offscreen at 1280 x 720 (whatever GL the machine gives; Mesa's software
// renderer here): frames per second over whole frames (logic, drawing, swap, finish), draw calls
// per frame, and resident memory with the renderer up.
void BM_ChaseRender1280x720(benchmark::State& state) {
  auto window = OpenWindow1280x720(state);
  if (!window) return;
  Game g(4);
  vesk::KillerClown* clown = StartEndlessChase(g, state, false);
  if (!clown) return;
  auto& renderer = g.world->AddSystem<engine::Renderer>();
  renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
  const int warmUp = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::vector<double> ms;
  DrawCounts counts;
  for (auto _ : state) {
    for (int f = 0; f < warmUp + frames; ++f) {
      const auto t0 = Clock::now();
      g.world->Step(kFrame);
      window->Swap();
      engine::gpu::Device::Finish();
      const auto t1 = Clock::now();
      if (f < warmUp) continue;
      ms.push_back(Us(t0, t1) / 1000.0);
      counts.Add(renderer.stats());
    }
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double m : ms) total += m;
  state.counters["fps"] = 1000.0 * static_cast<double>(ms.size()) / total;
  state.counters["median_frame_ms"] = sorted[sorted.size() / 2];
  counts.Report(state);
  state.counters["chasing"] = clown->State() == vesk::ClownAIState::Chase ? 1 : 0;
  state.counters["resident_mb"] = ResidentMb();
}
BENCHMARK(BM_ChaseRender1280x720)->Args({30, 120})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
