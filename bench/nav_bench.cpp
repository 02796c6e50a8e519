// Navigation figures on the generated 40-room house (house.h): baking its mesh, and a path plus
// its corner-length sum between random pairs of rooms.
#include "engine/core/log.h"
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_data.h"
#include "house.h"

#include <benchmark/benchmark.h>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

using bench_house::House;
using bench_house::kRoom;
using bench_house::kRoomsX;
using bench_house::kRoomsZ;

// Measures two things on the generated house: baking its boxes into a mesh, and finding paths
// across that mesh. The bake benchmark repeats the whole bake on one prepared input, while the two
// path benchmarks share a single mesh baked on first use. Both path benchmarks draw the same 256
// point pairs from a fixed seed, so the mean cost and the per-pair figures describe the same
// routes.
struct Pair {
  glm::vec3 a;
  glm::vec3 b;
};

std::vector<Pair> RandomPairs(int n) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> rx(0, kRoomsX - 1);
  std::uniform_int_distribution<int> rz(0, kRoomsZ - 1);
  std::uniform_real_distribution<float> off(-1.5f, 1.5f);
  // An offset of up to 1.5 m puts a point 1 m to 4 m into its 5 m room. That leaves 0.9 m to the
  // face of a 0.2 m wall, more than the bake's agent radius of 0.4 m.
  auto point = [&] { return glm::vec3((rx(rng) + 0.5f) * kRoom + off(rng), 0.f, (rz(rng) + 0.5f) * kRoom + off(rng)); };
  std::vector<Pair> out;
  for (int i = 0; i < n; ++i) out.push_back({point(), point()});
  return out;
}

// Bakes on the first call and returns the same mesh afterwards. The path benchmarks call it before
// their timed loops, so the bake stays out of their figures.
const engine::NavMeshData& HouseMesh() {
  static const std::unique_ptr<engine::NavMeshData> mesh = [] {
    return engine::NavMeshData::FromBytes(engine::NavMeshBuilder::Bake(House()).bytes);
  }();
  return *mesh;
}

void BM_BakeHouse(benchmark::State& state) {
  const engine::NavBuildInput input = House();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const engine::NavBakeResult baked = engine::NavMeshBuilder::Bake(input);
    if (!baked) {
      state.SkipWithError(baked.error.c_str());
      return;
    }
    const std::vector<std::uint8_t>& data = baked.bytes;
    // Turning the bytes back into a mesh is timed together with the bake.
    auto mesh = engine::NavMeshData::FromBytes(data);
    bytes = data.size();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["triangles"] = static_cast<double>(input.triangleCount());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

// One random pair per iteration: both nearest-polygon searches, path, corners, length sum.
void BM_PathAcrossHouse(benchmark::State& state) {
  const engine::NavMeshData& mesh = HouseMesh();
  const std::vector<Pair> pairs = RandomPairs(256);
  engine::NavMeshPath path;
  // This untimed pass checks that every pair has a complete path, so the timed loop can ignore the
  // result.
  for (const Pair& p : pairs) {
    if (!mesh.CalculatePath(p.a, p.b, engine::NavMesh::kAllAreas, path) ||
        path.status() != engine::NavMeshPathStatus::Complete) {
      state.SkipWithError("a pair has no complete path");
      return;
    }
  }
  std::size_t i = 0;
  float sum = 0;
  for (auto _ : state) {
    // The mask wraps the index at the number of pairs, so 256 becomes 0 again. Another count would
    // have to be a power of two, with the mask changed to match.
    const Pair& p = pairs[i++ & 255];
    (void)mesh.CalculatePath(p.a, p.b, engine::NavMesh::kAllAreas, path);
    sum += path.length();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PathAcrossHouse)->Unit(benchmark::kMicrosecond);

// Each pair timed on its own (mean of 50 runs): the median pair and the slowest pair.
void BM_PathSlowestPair(benchmark::State& state) {
  const engine::NavMeshData& mesh = HouseMesh();
  const std::vector<Pair> pairs = RandomPairs(256);
  engine::NavMeshPath path;
  std::vector<double> perPair(pairs.size(), 0.0);
  float longest = 0;
  for (auto _ : state) {
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int r = 0; r < 50; ++r) {
        (void)mesh.CalculatePath(pairs[k].a, pairs[k].b, engine::NavMesh::kAllAreas, path);
        benchmark::DoNotOptimize(path.length());
      }
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 50;
      // Keeps the slowest of the pair's 50-run means over the three iterations.
      perPair[k] = std::max(perPair[k], us);
      longest = std::max(longest, path.length());
    }
  }
  std::vector<double> sorted = perPair;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_pair_us"] = sorted[sorted.size() / 2];
  state.counters["slowest_pair_us"] = sorted.back();
  state.counters["longest_route_m"] = longest;
}
BENCHMARK(BM_PathSlowestPair)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
