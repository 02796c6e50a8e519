// Physics figures: one ray cast among 500 static colliders, and one physics step of 20 moving
// bodies among 500 static colliders.
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// A 100 x 100 m floor and 499 pillars on a 4 m grid, each 1 x 2 x 1 m, sizes jittered.
void BuildStatics(engine::World& world) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> jitter(0.7f, 1.3f);
  engine::GameObject& floor = world.CreateGameObject("Floor");
  // The floor is 1 m thick, so a centre at -0.5 puts its top at y = 0, where the pillars stand.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
  for (int i = 0; i < 499; ++i) {
    engine::GameObject& p = world.CreateGameObject("Pillar");
    // Fills rows of 23 along x, from -44 to 44. The last pillar, i = 498, is in column 15 of row
    // 21 and stands at x = 16, z = 40, so the whole grid fits on the floor.
    p.transform().SetPosition({(i % 23) * 4.f - 44.f, 1.f, (i / 23) * 4.f - 44.f});
    p.AddComponent<engine::BoxCollider>().SetSize({jitter(rng), 2, jitter(rng)});
  }
}

void BM_RaycastAmong500(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::World world;
  BuildStatics(world);
  auto& physics = engine::PhysicsSystem::Of(world);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-45.f, 45.f);
  std::uniform_real_distribution<float> dir(-1.f, 1.f);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  // The rays are drawn before the timed loop to keep random numbers out of the figure. They start
  // at half the pillars' height and sink slightly: one with a horizontal part of length 1 falls 1
  // m over 20 m, so it can meet the floor within the 30 m range if no pillar stops it.
  for (int i = 0; i < 256; ++i) rays.push_back({{pos(rng), 1.f, pos(rng)}, {dir(rng), -0.05f, dir(rng)}});
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    // The mask matches the 256 prepared rays and must change with their number.
    const auto& r = rays[i++ & 255];
    const auto hit = physics.Raycast(r.first, r.second, 30.f, engine::Physics::kDefaultRaycastLayers,
                                     engine::QueryTriggerInteraction::UseGlobal);
    hits += hit ? 1 : 0;
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAmong500)->Unit(benchmark::kMicrosecond);

void BM_Step20Bodies500Statics(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::World world;
  BuildStatics(world);
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> pos(-40.f, 40.f);
  std::uniform_real_distribution<float> vel(-4.f, 4.f);
  std::vector<engine::Rigidbody*> bodies;
  for (int i = 0; i < 20; ++i) {
    engine::GameObject& b = world.CreateGameObject("Runner");
    // At this height both shapes start clear of the floor: the sphere's underside is at 0.1 m and
    // the box's at 0.2 m.
    b.transform().SetPosition({pos(rng), 0.5f, pos(rng)});
    if (i % 2)
      b.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    else
      b.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
    bodies.push_back(&b.AddComponent<engine::Rigidbody>());
  }
  auto& physics = engine::PhysicsSystem::Of(world);
  std::vector<glm::vec3> drive;
  for (int i = 0; i < 20; ++i) drive.push_back({vel(rng), 0, vel(rng)});
  int step = 0;
  for (auto _ : state) {
    // Runners are driven by velocity, turning every 2 s so they keep hitting pillars.
    if (step++ % 100 == 0)
      for (std::size_t k = 0; k < bodies.size(); ++k) {
        // Reversing the velocity every 100 steps of 0.02 s sends a runner back the way it came. At
        // no more than 4 m/s per axis it is driven at most 8 m along an axis before it turns,
        // which keeps the runners among the pillars.
        drive[k] = -drive[k];
        bodies[k]->SetVelocity(drive[k]);
      }
    // Calls the physics step directly rather than stepping the world, so the rest of a frame is
    // not timed.
    physics.PhysicsStep(world, 0.02f);
  }
  // Counts the pairs after the last step, not a mean over the run.
  state.counters["pairs"] = static_cast<double>(physics.touchingPairCount());
}
BENCHMARK(BM_Step20Bodies500Statics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
