// A frame on the 40-room house (house.h) as a chase runs it, at 1/60 s: the player walks room to
// room along the navigation mesh (one path query a frame), a chaser computes its path to the
// player every frame and sums its corners (the second query), 300 components with an empty
// OnUpdate stand by, and the floor and walls are static colliders. Figures: the frame's cost,
// the cost of its two path queries alone (the same queries replayed in the same run), their
// ratio, and the heap allocations of the timed frames (counted by a replaced operator new).
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "house.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t n) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (gCounting) ++gAllocations;
  const auto align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kFrames = 10000;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kIdle = 300;

struct Query {
  glm::vec3 from;
  glm::vec3 to;
};

// The queries of the frames while a recording is on, in the order they ran.
std::vector<Query>* gRecording = nullptr;

void Record(glm::vec3 from, glm::vec3 to) {
  if (gRecording) gRecording->push_back({from, to});
}

class Walker : public engine::Behaviour {
  VESK_TYPE(Walker, engine::Behaviour)
 public:
  std::vector<glm::vec3> route;  // room centres, each next to the one before
  std::size_t next = 1;
  float speed = 3.f;  // metres per second

  void Restart() {
    transform().SetPosition(route.front());
    next = 1;
  }
  void OnUpdate() override {
    const glm::vec3 at = transform().position();
    const glm::vec3 goal = route[next];
    Record(at, goal);
    const bool found = engine::NavMesh::CalculatePath(at, goal, engine::NavMesh::kAllAreas, path_);
    const auto& corners = path_.corners();
    const glm::vec3 toward = found && corners.size() > 1 ? corners[1] : goal;
    const glm::vec3 step = toward - at;
    const float length = glm::length(step);
    const float move = speed * engine::Time::deltaTime();
    transform().SetPosition(length <= move ? toward : at + step * (move / length));
    if (glm::distance(transform().position(), goal) < 0.05f) next = (next + 1) % route.size();
  }

 private:
  engine::NavMeshPath path_;
};

class Chaser : public engine::Behaviour {
  VESK_TYPE(Chaser, engine::Behaviour)
 public:
  const engine::Transform* player = nullptr;
  float cornerSum = 0.f;

  void OnUpdate() override {
    const glm::vec3 from = transform().position();
    const glm::vec3 to = player->position();
    Record(from, to);
    if (engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path_)) cornerSum += path_.length();
  }

 private:
  engine::NavMeshPath path_;
};

class Idle : public engine::Behaviour {
  VESK_TYPE(Idle, engine::Behaviour)
 public:
  void OnUpdate() override {}
};

struct ChaseWorld {
  ChaseWorld() {
    engine::Log::SetStderr(false);
    nav = &world.AddSystem<engine::NavigationSystem>();
    if (!nav->Build(bench_house::House())) return;
    (void)engine::PhysicsSystem::Of(world);
    for (const bench_house::Box& b : bench_house::Boxes()) {
      engine::GameObject& o = world.CreateGameObject("Wall");
      o.transform().SetPosition(b.center);
      o.AddComponent<engine::BoxCollider>().SetSize(b.size);
    }
    walker = &world.CreateGameObject("Player").AddComponent<Walker>();
    // Every room once, row by row, turning at the ends: each step goes through a doorway.
    for (int j = 0; j < bench_house::kRoomsZ; ++j)
      for (int k = 0; k < bench_house::kRoomsX; ++k)
        walker->route.push_back(bench_house::RoomCentre(j % 2 ? bench_house::kRoomsX - 1 - k : k, j));
    walker->Restart();
    engine::GameObject& clown = world.CreateGameObject("Clown");
    clown.transform().SetPosition(bench_house::RoomCentre(0, bench_house::kRoomsZ - 1));
    chaser = &clown.AddComponent<Chaser>();
    chaser->player = &walker->transform();
    for (int i = 0; i < kIdle; ++i) world.CreateGameObject("Idle").AddComponent<Idle>();
    ready = true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrameSeconds);
  }

  engine::World world;
  engine::NavigationSystem* nav = nullptr;
  Walker* walker = nullptr;
  Chaser* chaser = nullptr;
  bool ready = false;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ChaseFrameOnTheHouse(benchmark::State& state) {
  ChaseWorld w;
  if (!w.ready) {
    state.SkipWithError("the house did not bake");
    return;
  }
  w.Frames(600);  // past the first frames: starts, first paths, buffers grown
  // The queries the timed frames will make: the same frames, recorded once.
  std::vector<Query> queries;
  queries.reserve(2 * kFrames);
  w.walker->Restart();
  gRecording = &queries;
  w.Frames(kFrames);
  gRecording = nullptr;

  double frameSeconds = 0;
  double querySeconds = 0;
  long allocations = 0;
  const engine::NavMeshData& mesh = *w.nav->mesh();
  engine::NavMeshPath replayPath;
  float replaySum = 0;
  for (auto _ : state) {
    w.walker->Restart();
    gAllocations = 0;
    gCounting = true;
    const auto t0 = std::chrono::steady_clock::now();
    w.Frames(kFrames);
    const auto t1 = std::chrono::steady_clock::now();
    gCounting = false;
    allocations += gAllocations;
    for (const Query& q : queries) {
      if (mesh.CalculatePath(q.from, q.to, engine::NavMesh::kAllAreas, replayPath)) replaySum += replayPath.length();
    }
    const auto t2 = std::chrono::steady_clock::now();
    frameSeconds += Seconds(t1 - t0);
    querySeconds += Seconds(t2 - t1);
  }
  benchmark::DoNotOptimize(replaySum);
  benchmark::DoNotOptimize(w.chaser->cornerSum);
  const double runs = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameSeconds / runs / kFrames * 1e6;
  state.counters["two_queries_us"] = querySeconds / runs / kFrames * 1e6;
  state.counters["frame_over_queries"] = frameSeconds / querySeconds;
  state.counters["allocs_per_10k_frames"] = static_cast<double>(allocations) / runs;
}
BENCHMARK(BM_ChaseFrameOnTheHouse)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
