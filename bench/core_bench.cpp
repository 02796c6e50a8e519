// Per-frame costs of the object model: ticking, routines, component lookup.
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

namespace {

class Empty : public engine::Behaviour {
  VESK_TYPE(Empty, engine::Behaviour)
  void OnUpdate() override {}
};

class Looper : public engine::Behaviour {
  VESK_TYPE(Looper, engine::Behaviour)
 public:
  engine::Routine Loop() {
    // The loop never ends, so the number of live routines stays the same in every frame. The wait
    // of 0.001 s is shorter than the 0.016 s step.
    for (;;) co_await engine::Seconds(0.001);
  }
};

// Each N makes a distinct component type, so one object can carry several that a lookup for Target
// must tell apart.
template <int N>
class Filler : public engine::Behaviour {
  VESK_TYPE(Filler, engine::Behaviour)
};
class Target : public engine::Behaviour {
  VESK_TYPE(Target, engine::Behaviour)
};

// Turns the run into seconds per item: the rate flag divides the item total by the measured time
// and the invert flag flips the result. With 10000 items, 100 iterations and 0.05 s, that is
// 1,000,000 items and 50 ns each.
benchmark::Counter PerItem(benchmark::State& state, double items) {
  return benchmark::Counter(items * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < n; ++i) world.CreateGameObject("o").AddComponent<Empty>();
  // One untimed step first, so work done only in a component's first frame stays out of the
  // figure.
  world.Step(0.016);
  for (auto _ : state) world.Step(0.016);
  state.counters["per_component"] = PerItem(state, n);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000);

void BM_RoutinesResumedInOneFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::World world;
  auto& o = world.CreateGameObject("o");
  auto& l = o.AddComponent<Looper>();
  for (int i = 0; i < n; ++i) l.StartRoutine(l.Loop());
  world.Step(0.016);
  for (auto _ : state) world.Step(0.016);  // every wait is over each frame
  state.counters["per_routine"] = PerItem(state, n);
}
BENCHMARK(BM_RoutinesResumedInOneFrame)->Arg(10000);

void BM_GetComponentAmongEight(benchmark::State& state) {
  engine::World world;
  auto& o = world.CreateGameObject("o");  // the transform is component 1 of 8
  o.AddComponent<Filler<1>>();
  o.AddComponent<Filler<2>>();
  o.AddComponent<Filler<3>>();
  o.AddComponent<Filler<4>>();
  o.AddComponent<Filler<5>>();
  o.AddComponent<Filler<6>>();
  // Added last, so a search in order of adding would pass the seven others first.
  o.AddComponent<Target>();
  for (auto _ : state) benchmark::DoNotOptimize(o.GetComponent<Target>());
}
BENCHMARK(BM_GetComponentAmongEight);

// Unloading a scene of N roots (each with one child): linear in N, not one list shift per root.
void BM_UnloadSceneOfRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The clock is stopped while the scene is built, since every iteration needs a full one to
    // unload.
    state.PauseTiming();
    engine::World world;
    engine::Scene& scene = world.CreateScene("big", 1);
    world.ActivateScene(scene);
    for (int i = 0; i < n; ++i) {
      auto& root = world.CreateGameObjectIn(scene, "o", nullptr);
      world.CreateGameObjectIn(scene, "c", &root).AddComponent<Empty>();
    }
    state.ResumeTiming();
    world.UnloadScene(scene);
  }
  state.counters["per_root"] = PerItem(state, n);
  state.SetComplexityN(n);
}
// Runs N = 4096, 16384, 65536 and 262144, with 2N objects each; Complexity fits a growth curve to
// these times using the N set above.
BENCHMARK(BM_UnloadSceneOfRoots)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
