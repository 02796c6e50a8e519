// Scene loading: a generated scene of 2,000 objects with 3 components each (besides the
// transform), with references between them.
//   BM_LoadScene      read, parse, build, resolve, activate; goal <= 120 ms in all.
//   BM_ParseOnly/1    YAML text to the plain tree on one thread, in bytes per second;
//   BM_ParseOnly/0    the same with the root objects parsed in parallel slices.
//   BM_AsyncLoad      the same scene through LoadSceneAsync; max_frame_ms is the most main-thread
//                     time any one frame spent on the load (goal <= 4 ms), frames how many it took.
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/data_parser.h"
#include "engine/scene/register_types.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Writes a large scene file to a temporary folder and measures reading it back in three ways: a
// complete load, parsing alone, and a load spread over frames. The three component types exist to
// give the loader plain values, text, a colour and references to fill in. One shared fixture
// registers them, generates the text and writes the files when a benchmark first asks for it, and
// removes the folder at exit. The field names it registers must match the keys in the generated
// text.
class BenchSpin : public engine::Behaviour {
  VESK_TYPE(BenchSpin, engine::Behaviour)
 public:
  float speed = 0.f;
  glm::vec3 axis{0.f, 1.f, 0.f};
  void OnEnable() override { ++enables; }
  int enables = 0;
};

class BenchTag : public engine::Component {
  VESK_TYPE(BenchTag, engine::Component)
 public:
  std::string label;
  engine::Color tint;
  int id = 0;
};

// Both references are written with the same path in the generated scene, so one names an object
// and the other the BenchSpin on that object.
class BenchLink : public engine::Behaviour {
  VESK_TYPE(BenchLink, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<BenchSpin> spin;
};

constexpr int kRoots = 200;
constexpr int kChildren = 9;  // 200 * (1 + 9) = 2,000 objects

// Returns one object's components block, indented for a root object and ending in a line break.
// The id varies the values: id 20 gives speed 3.5, label obj20 and id 20.
std::string Components(int id, const std::string& target) {
  return "    components:\n"
         "      - {type: BenchSpin, speed: " + std::to_string(id % 17) + ".5, axis: [0, 1, 0]}\n"
         "      - {type: BenchTag, label: obj" + std::to_string(id) + ", tint: [1, 0.5, 0.25, 1], id: " +
         std::to_string(id) + "}\n"
         "      - {type: BenchLink, target: " + target + ", spin: " + target + "}\n";
}

std::string Generate() {
  std::string s = "objects:\n";
  int id = 0;
  for (int r = 0; r < kRoots; ++r) {
    const std::string root = "R" + std::to_string(r);
    s += "  - name: " + root + "\n    transform: {position: [" + std::to_string(r) + ", 0, 0], rotation: [0, 45, 0]}\n";
    // Links the roots in a ring by absolute path: R0 points to R1, and R199 wraps round to R0. All
    // but the last point to an object that appears later in the file.
    s += Components(id++, "/R" + std::to_string((r + 1) % kRoots));
    s += "    children:\n";
    for (int c = 0; c < kChildren; ++c) {
      // The first child points to its parent and the others to the sibling before them, so C3
      // refers to ../C2. This adds relative paths to the absolute ones of the roots.
      std::string child = Components(id++, c == 0 ? std::string("..") : "../C" + std::to_string(c - 1));
      // Indent the child entry one level further.
      std::string indented;
      std::size_t start = 0;
      while (start < child.size()) {
        const std::size_t end = child.find('\n', start);
        // Copies one line with its line break behind four more spaces. The text must end in a line
        // break: without one, find returns npos, end + 1 wraps to 0 and the loop starts over.
        indented += "    " + child.substr(start, end - start + 1);
        start = end + 1;
      }
      s += "      - name: C" + std::to_string(c) + "\n        transform: {position: [0, " + std::to_string(c) +
           ", 0]}\n" + indented;
    }
  }
  return s;
}

struct Fixture {
  Fixture() {
    engine::RegisterCoreTypes();
    engine::RegisterSceneTypes();
    engine::Register<BenchSpin>().Field("speed", &BenchSpin::speed).Field("axis", &BenchSpin::axis);
    engine::Register<BenchTag>().Field("label", &BenchTag::label).Field("tint", &BenchTag::tint).Field("id", &BenchTag::id);
    engine::Register<BenchLink>().Field("target", &BenchLink::target).Field("spin", &BenchLink::spin);
    // The process id keeps runs that go on at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("vesk-scene-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    text = Generate();
    // The temporary stream closes at the end of this statement, so the text is flushed before a
    // benchmark opens the file.
    std::ofstream(root / "scenes/bench.scene.yaml") << text;
    std::ofstream(root / "scenes/empty.scene.yaml") << "objects:\n  - name: Start\n";
  }
  ~Fixture() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::string text;
};

// Built on the first call, which the benchmarks make before their timed loops, so generating and
// writing the scene is not measured.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_LoadScene(benchmark::State& state) {
  Fixture& f = Shared();
  engine::Log::SetEnabled(false);
  for (auto _ : state) {
    // Each iteration loads into a new world, so objects from the previous one do not add up.
    // Creating the world and its asset database is part of the measured time.
    auto world = std::make_unique<engine::World>();
    world->AddSystem<engine::AssetDatabase>(f.root);
    engine::LoadErrors errors;
    engine::Scene* scene = engine::SceneLoader::Load(*world, "scenes/bench.scene.yaml", errors);
    if (!scene) {
      state.SkipWithError(errors.empty() ? "load failed" : errors.front().ToString().c_str());
      break;
    }
    benchmark::DoNotOptimize(scene);
    // Destroying the 2,000 objects is left out of the load figure.
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = kRoots * (1 + kChildren);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: threads (1, or 0 for as many as the parser takes).
void BM_ParseOnly(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    engine::ParsedFile parsed =
        engine::DataParser::Parse(f.text, "bench.scene.yaml", static_cast<std::size_t>(state.range(0)));
    benchmark::DoNotOptimize(parsed.root);
  }
  // The library divides this total by the elapsed time to show bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.text.size()));
  state.counters["text_kb"] = static_cast<double>(f.text.size()) / 1024.0;
}
// Real time is needed for comparing the two arguments, since the main thread's CPU time would miss
// work done on other threads.
BENCHMARK(BM_ParseOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsyncLoad(benchmark::State& state) {
  Fixture& f = Shared();
  engine::Log::SetEnabled(false);
  double worstFrame = 0, frames = 0, mainThread = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    world->AddSystem<engine::AssetDatabase>(f.root);
    engine::BuildList list;
    // The order of these calls sets the build indices used below: 0 for the start scene and 1 for
    // the bench scene.
    list.Add("start", "scenes/empty.scene.yaml");
    list.Add("bench", "scenes/bench.scene.yaml");
    auto& scenes = world->AddSystem<engine::SceneManager>(*world, list);
    engine::LoadErrors errors;
    if (!scenes.LoadSceneNow(0, errors)) {
      state.SkipWithError("start scene failed");
      break;
    }
    state.ResumeTiming();
    auto op = scenes.LoadSceneAsync(1);
    // Frames as a game would run them; the worker reads and parses meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op->isDone() && std::chrono::steady_clock::now() < giveUp) {
      world->Step(1.0 / 60.0);
      // A short pause between frames instead of a full 16.7 ms wait. The pauses count in the
      // benchmark's real time, so the main thread's cost is read from the operation's own figures.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (op->failed() || scenes.activeBuildIndex() != 1) {
      state.SkipWithError("async load failed");
      break;
    }
    // The worst frame is kept over all iterations, while the frame count and main-thread time are
    // summed here and averaged at the end.
    worstFrame = std::max(worstFrame, op->maxFrameSeconds());
    frames += op->workFrames();
    mainThread += op->totalSeconds();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  // At least 1, so the divisions below hold even if no iteration was completed.
  const double it = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["max_frame_ms"] = worstFrame * 1e3;
  state.counters["work_frames"] = frames / it;
  state.counters["main_thread_ms"] = mainThread * 1e3 / it;
}
BENCHMARK(BM_AsyncLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
