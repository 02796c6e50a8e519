// Whole frames drawn offscreen at 1280 x 720 on Mesa's software renderer: the test room and the
// stress house (2,000 boxes, 41 lights, 500 buttons with text, the camera walking). Prints frames
// per second, frame time p50/p99, the renderer's CPU time, draw calls and state changes.
// RENDER_BENCH_SKIP=shadow,opaque,transparent,post,ui leaves passes out, to see what each costs
// by its absence; RENDER_BENCH_FRAMES sets the number of timed frames (120);
// RENDER_BENCH_PICTURES=dir keeps each scene's last frame as dir/<scene>.png, to look at.
#include "engine/core/register_types.h"
#include "engine/gpu/device.h"
#include "engine/render/quality_settings.h"
#include "engine/render/register_types.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window.h"
#include "support/render_scenes.h"
#include "support/ui_objects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Plays a scene frame by frame in an offscreen window and reports how long the frames took. The
// scene benchmarks supply two callbacks to one shared runner: the first fills a new world, the
// second moves things before a frame. The first ten frames are drawn but not recorded, and the
// rest feed the percentiles, means and printed line. Environment variables choose the number of
// recorded frames and the passes to leave out.
constexpr int kWarmup = 10;

// Unset, non-numeric, zero or negative values fall back to 120, so the result is at least 1 and
// the later percentiles and divisions have a sample to work on.
int Frames() {
  const char* v = std::getenv("RENDER_BENCH_FRAMES");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 120;
}

unsigned SkippedPasses() {
  const char* v = std::getenv("RENDER_BENCH_SKIP");
  if (!v) return 0;
  const std::string s = v;
  unsigned bits = 0;
  const std::pair<const char*, unsigned> names[] = {{"shadow", engine::kShadowPass},
                                                    {"opaque", engine::kOpaquePass},
                                                    {"transparent", engine::kTransparentPass},
                                                    {"post", engine::kPostPass},
                                                    {"ui", engine::kUiPass}};
  // A plain substring search, so order and separators do not matter and unknown words are ignored;
  // "post,shadow" sets the two bits for those passes.
  for (const auto& [name, bit] : names)
    if (s.find(name) != std::string::npos) bits |= bit;
  return bits;
}

void AddButtonGrid(engine::World& w) {
  auto& canvasObject = testing_support::MakeUiObject(w, "Canvas", nullptr);
  canvasObject.AddComponent<engine::Canvas>();
  for (int i = 0; i < 500; ++i) {
    // Gives 25 columns and 20 rows. The last button, i = 499, starts at pixel (1210, 656) and ends
    // at (1256, 686), so the grid fits in a 1280 x 720 frame.
    const int col = i % 25, row = i / 25;
    auto& b = testing_support::MakeUiObject(w, "Button", &canvasObject);
    testing_support::PlaceAtPixels(b, {10.f + static_cast<float>(col) * 50.f, 10.f + static_cast<float>(row) * 34.f}, {46, 30});
    b.AddComponent<engine::Image>().SetColor({0.2f, 0.2f, 0.25f, 0.8f});
    b.AddComponent<engine::Button>();
    auto& label = testing_support::MakeUiObject(w, "Label", &b);
    testing_support::StretchOverParent(label);
    auto& t = label.AddComponent<engine::Text>();
    // The number gives each button a different text.
    t.SetText("B" + std::to_string(i));
    t.SetFontSize(14);
    t.SetAlignment(engine::TextAnchor::MiddleCenter);
  }
}

void RunScene(benchmark::State& state, const char* name,
              const std::function<testing_support::RenderScene(engine::World&)>& build,
              const std::function<void(testing_support::RenderScene&, int)>& move) {
  engine::RegisterCoreTypes();
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::WindowOptions o;
  o.offscreen = true;
  std::string error;
  // Opened outside the loop, so the world and its renderer, which live inside it, are destroyed
  // while the window still exists.
  auto window = engine::Window::Open(o, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int kFrames = Frames();
  for (auto _ : state) {
    engine::World world;
    world.ActivateScene(world.CreateScene("Bench", 0));
    engine::UiSystem::Install(world);
    auto scene = build(world);
    engine::RendererOptions options;
    options.skipPasses = SkippedPasses();
    auto& renderer = world.AddSystem<engine::Renderer>(options);
    renderer.SetSurfaceSize(window->drawableWidth(), window->drawableHeight());
    std::vector<double> frameMs, cpuMs, ownMs, drawCallMs;
    double draws = 0, changes = 0;
    // The frame number passed to the move callback counts the warm-up too, so the first recorded
    // frame is f = 10.
    for (int f = 0; f < kWarmup + kFrames; ++f) {
      move(scene, f);
      // The clock starts after the move callback, so placing the camera is not part of the frame
      // time.
      const auto t0 = std::chrono::steady_clock::now();
      world.Step(1.0 / 60.0);
      if (const char* dir = std::getenv("RENDER_BENCH_PICTURES"); dir && f + 1 == kWarmup + kFrames)
        (void)engine::gpu::WritePng(std::string(dir) + "/" + name + ".png", renderer.ReadScreen());  // before the swap
      window->Swap();
      // The clock is read after the swap and this call, so the time spent in both belongs to the
      // frame.
      engine::gpu::Device::Finish();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (f < kWarmup) continue;
      frameMs.push_back(ms);
      cpuMs.push_back(renderer.stats().cpuMilliseconds);
      ownMs.push_back(renderer.stats().ownCpuMilliseconds);
      drawCallMs.push_back(renderer.stats().gpu.drawCallCpuMilliseconds);
      draws += static_cast<double>(renderer.stats().gpu.drawCalls);
      changes += static_cast<double>(renderer.stats().gpu.stateChanges);
    }
    // Takes its list by value, so sorting leaves the recorded order alone. With 120 samples, 0.5
    // picks index 60 and 0.99 picks index 118, the second slowest; the clamp keeps a fraction of 1
    // inside the list. The list must not be empty.
    const auto pct = [](std::vector<double> v, double p) {
      std::sort(v.begin(), v.end());
      return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
    };
    double total = 0;
    for (double ms : frameMs) total += ms;
    // The mean rate over the recorded frames, not the inverse of the median: 120 frames in 2400 ms
    // give 50.
    state.counters["fps"] = 1000.0 * kFrames / total;
    state.counters["p50_ms"] = pct(frameMs, 0.5);
    state.counters["p99_ms"] = pct(frameMs, 0.99);
    state.counters["renderer_cpu_ms"] = pct(cpuMs, 0.5);
    state.counters["renderer_own_cpu_ms"] = pct(ownMs, 0.5);
    state.counters["in_draw_calls_cpu_ms"] = pct(drawCallMs, 0.5);
    // The sums leave out the warm-up, so they are divided by the recorded frames alone.
    state.counters["draw_calls"] = draws / kFrames;
    state.counters["state_changes"] = changes / kFrames;
    std::printf("%s: %.1f fps, frame p50 %.2f ms p99 %.2f ms, renderer CPU p50 %.2f ms (own %.2f, inside draw calls %.2f), %.0f draw calls, "
                "%.0f state changes\n",
                name, 1000.0 * kFrames / total, pct(frameMs, 0.5), pct(frameMs, 0.99), pct(cpuMs, 0.5), pct(ownMs, 0.5),
                pct(drawCallMs, 0.5), draws / kFrames,
                changes / kFrames);
  }
}

void BM_Room(benchmark::State& state) {
  RunScene(state, "room", [](engine::World& w) { return testing_support::BuildRoom(w); },
           [](testing_support::RenderScene&, int) {});
}

void BM_Stress(benchmark::State& state) {
  RunScene(
      state, "stress",
      [](engine::World& w) {
        auto s = testing_support::BuildStressHouse(w);
        AddButtonGrid(w);
        return s;
      },
      [](testing_support::RenderScene& s, int f) {
        // Along the first row of rooms and back, turning to look down the house.
        const float t = static_cast<float>(f % 120) / 120.f;
        // A triangle wave: x runs from 2.5 at t = 0 to 32.5 at t = 0.5 and back. A lap takes 120
        // frames, so the default run records one full lap even though it starts at frame 10.
        const float x = 2.5f + 30.f * (t < 0.5f ? t * 2 : 2 - t * 2);
        const glm::vec3 p{x, 1.7f, 2.5f + 0.8f * std::sin(t * 6.283f)};
        // The horizontal part of this offset does not shrink to zero, because the cosine and 0.4
        // plus the sine are not zero together. The view therefore cannot line up with the up
        // vector given to LookAt.
        const glm::vec3 look = p + glm::vec3(std::cos(t * 6.283f), -0.1f, 0.4f + std::sin(t * 6.283f));
        s.camera->transform().SetPosition(p);
        s.camera->transform().LookAt(look, {0, 1, 0});
        // The flashlight follows the camera's position and aim, so its lit area moves with the
        // view.
        s.flashlight->transform().SetPosition(p);
        s.flashlight->transform().LookAt(look, {0, 1, 0});
      });
}

// One iteration is already a whole run of warm-up and recorded frames. The library's own time also
// covers building the scene and the warm-up, so the counters are the figures to read.
BENCHMARK(BM_Room)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stress)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
