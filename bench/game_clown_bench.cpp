// The clown's whole decision step, every frame, while it patrols the west end of the benchmarks'
// 40-room house and the player stands some 30 m of walking away in the east (Ghost difficulty:
// a full path to the player each frame, too long to chase). The clown's component is switched
// off so the world does not tick it; each frame the bench calls its step, timed alone, then runs
// the rest of the frame (agent, routines, animation). Counters: median and slowest step,
// heap allocations inside the steps after warm-up (those of the steps that start a warning
// cycle's routine counted apart), and the route lengths seen.
#include "allocation_counter.h"
#include "house.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/render/light.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/store/settings_store.h"
#include "game/enemy/killer_clown.h"
#include "game/register_game_types.h"
#include "game/world/light_manager.h"
#include "kits/fpkit/first_person_controller.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

using bench_alloc::allocations;
using bench_alloc::counting;

namespace {

constexpr double kFrame = 1.0 / 60.0;

glm::vec3 RoomCentre(int i, int j) { return {(i + 0.5f) * bench_house::kRoom, 0.f, (j + 0.5f) * bench_house::kRoom}; }

void BM_ClownDecisionStep(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  engine::Random::Seed(5);
  engine::Time::SetTimeScale(1.f);
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  store.SetInt("difficultyLevel", 2);
  engine::World world;
  engine::LoadErrors ignored;  // no build list: objects are made here
  engine::EngineRuntime::Install(world, {{}, {}, &store}, ignored);
  if (!engine::NavigationSystem::Of(world).Build(bench_house::House())) {
    state.SkipWithError("the house does not bake");
    return;
  }

  engine::GameObject& player = world.CreateGameObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition(RoomCentre(6, 2) + glm::vec3(1.5f, 0, 0));
  player.AddComponent<fpkit::FirstPersonController>().gravity = 0;
  engine::GameObject& lamp = world.CreateGameObject("PlayerLight");
  lamp.AddComponent<engine::Light>();
  lamp.AddComponent<vesk::LightManager>();

  engine::AnimatorController controller;
  for (const char* name : {"Walk", "Running", "ComboAttack_02"}) {
    engine::AnimatorState s;
    s.name = name;
    s.loop = true;
    controller.states.push_back(s);
  }
  std::vector<engine::GameObject*> waypoints;
  for (auto [i, j] : {std::pair{0, 1}, {1, 1}, {1, 3}, {0, 3}}) {
    engine::GameObject& wp = world.CreateGameObject("WP");
    wp.transform().SetPosition(RoomCentre(i, j));
    waypoints.push_back(&wp);
  }
  engine::GameObject& c = world.CreateGameObject("Clown");
  c.SetActive(false);
  auto& agent = c.AddComponent<engine::NavMeshAgent>();
  agent.stoppingDistance = 1.f;
  c.AddComponent<engine::Animator>().controller = &controller;
  c.AddComponent<engine::AudioSource>();
  auto& clown = c.AddComponent<vesk::KillerClown>();
  for (auto* wp : waypoints) clown.wP.emplace_back(&wp->transform());
  engine::GameObject& warn = world.CreateGameObject("Warning", &c);
  clown.WarningAudioSource = &warn.AddComponent<engine::AudioSource>();
  c.SetActive(true);
  world.Step(kFrame);  // first frame: difficulty, light, a random waypoint
  clown.SetEnabled(false);

  const int warmUp = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::vector<double> stepUs;
  stepUs.reserve(static_cast<std::size_t>(frames));
  engine::NavMeshPath probe;
  float shortest = 1e9f;
  float longest = 0;
  long stepAllocations = 0;
  long cycleAllocations = 0;
  long cycles = 0;
  long chases = 0;
  long reached = 0;  // waypoints the patrol arrived at
  for (auto _ : state) {
    for (int f = 0; f < warmUp + frames; ++f) {
      const bool measured = f >= warmUp;
      const long before = allocations.load(std::memory_order_relaxed);
      const bool cycleRunning = clown.iswarning_sound;
      const int heading = clown.currentWPIndex;
      counting = measured;
      const auto t0 = std::chrono::steady_clock::now();
      clown.OnUpdate();
      const auto t1 = std::chrono::steady_clock::now();
      counting = false;
      if (measured) {
        const long made = allocations.load(std::memory_order_relaxed) - before;
        // A new warning cycle starts its routine (once every 9 s): counted apart.
        if (!cycleRunning && clown.iswarning_sound) {
          cycleAllocations += made;
          ++cycles;
        } else {
          stepAllocations += made;
        }
        stepUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (clown.State() == vesk::ClownAIState::Chase) ++chases;
        if (clown.currentWPIndex != heading) ++reached;
        if (f % 60 == 0 && agent.CalculatePath(player.transform().position(), probe)) {
          shortest = std::min(shortest, probe.length());
          longest = std::max(longest, probe.length());
        }
      }
      world.Step(kFrame);
    }
  }
  std::sort(stepUs.begin(), stepUs.end());
  state.counters["median_step_us"] = stepUs[stepUs.size() / 2];
  state.counters["p99_step_us"] = stepUs[stepUs.size() * 99 / 100];
  state.counters["slowest_step_us"] = stepUs.back();
  state.counters["allocs_other_steps"] = static_cast<double>(stepAllocations);
  state.counters["warning_cycles"] = static_cast<double>(cycles);
  state.counters["allocs_per_cycle_start"] = cycles ? static_cast<double>(cycleAllocations) / static_cast<double>(cycles) : 0;
  state.counters["route_min_m"] = shortest;
  state.counters["route_max_m"] = longest;
  state.counters["chase_frames"] = static_cast<double>(chases);
  state.counters["waypoints_reached"] = static_cast<double>(reached);
}
// 10 s of warm-up, then 60 s of play at 60 frames per second.
BENCHMARK(BM_ClownDecisionStep)->Args({600, 3600})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
