// UI hot paths over a canvas of 500 widgets: the layout pass of a grid that moves every child,
// and one pointer press + release dispatched to the topmost target.
#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/register_types.h"
#include "engine/core/world.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWidgets = 500;

// 500 buttons (image + label) in a 25-column grid of 30x20 cells filling an 800x600 screen.
struct UiScene {
  UiScene() {
    engine::Log::SetStderr(false);
    engine::RegisterCoreTypes();
    engine::RegisterUiTypes();
    (void)engine::Screen::SetResolution(800, 600);
    world.CreateScene("Bench", 0);
    world.ActivateScene(*world.scenes().back());
    ui = &engine::UiSystem::Install(world);
    events = world.GetSystem<engine::EventSystem>();
    auto& canvasObject = Make("Canvas", nullptr);
    canvas = &canvasObject.AddComponent<engine::Canvas>();
    auto& panel = Make("Panel", &canvasObject);
    auto& rt = static_cast<engine::RectTransform&>(panel.transform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    grid = &panel.AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({30, 20});
    grid->SetSpacing({2, 2});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(25);
    for (int i = 0; i < kWidgets; ++i) {
      auto& cell = Make("Cell" + std::to_string(i), &panel);
      cell.AddComponent<engine::Image>();
      auto& button = cell.AddComponent<engine::Button>();
      button.onClick.AddListener([this] { ++clicks; });
      auto& label = Make("Label", &cell);
      label.AddComponent<engine::Text>().SetRaycastTarget(false);
    }
    ui->RunLayoutPass();
  }
  engine::GameObject& Make(std::string name, engine::GameObject* parent) {
    return world.CreateGameObject(std::move(name), parent, std::make_unique<engine::RectTransform>());
  }

  engine::World world;
  engine::UiSystem* ui = nullptr;
  engine::EventSystem* events = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  engine::Canvas* canvas = nullptr;
  long clicks = 0;
};

void BM_LayoutPassMovingAll500(benchmark::State& state) {
  UiScene scene;
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;  // every cell changes size and position each pass
    scene.grid->SetCellSize(wide ? glm::vec2(31, 21) : glm::vec2(30, 20));
    scene.ui->RunLayoutPass();
  }
  state.counters["widgets"] = kWidgets;
}
BENCHMARK(BM_LayoutPassMovingAll500)->Unit(benchmark::kMicrosecond);

void BM_LayoutPassDirtyNoChange(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) {
    scene.grid->SetDirty();
    scene.ui->RunLayoutPass();
  }
}
BENCHMARK(BM_LayoutPassDirtyNoChange)->Unit(benchmark::kMicrosecond);

// The first cell is drawn first, so the hit test walks every other widget before reaching it.
void BM_DispatchClickBottomMostOf500(benchmark::State& state) {
  UiScene scene;
  const glm::vec2 p(5, 595);  // inside Cell0, top-left of the grid
  for (auto _ : state) {
    scene.events->Dispatch({0, engine::PointerPhase::Down, p});
    scene.events->Dispatch({0, engine::PointerPhase::Up, p});
  }
  if (scene.clicks != static_cast<long>(state.iterations())) state.SkipWithError("the click did not land");
}
BENCHMARK(BM_DispatchClickBottomMostOf500)->Unit(benchmark::kMicrosecond);

// The first dispatch after a graphic was enabled or disabled anywhere also rebuilds the canvas's
// list of raycast targets.
void BM_DispatchClickFirstOfFrame(benchmark::State& state) {
  UiScene scene;
  const glm::vec2 p(5, 595);
  for (auto _ : state) {
    scene.canvas->InvalidateGraphics();
    scene.events->Dispatch({0, engine::PointerPhase::Down, p});
    scene.events->Dispatch({0, engine::PointerPhase::Up, p});
  }
}
BENCHMARK(BM_DispatchClickFirstOfFrame)->Unit(benchmark::kMicrosecond);

// The first dispatch after the hierarchy changed anywhere (an object made or moved) walks the
// canvas's tree again.
void BM_DispatchClickAfterAHierarchyChange(benchmark::State& state) {
  UiScene scene;
  const glm::vec2 p(5, 595);
  for (auto _ : state) {
    scene.world.NoteHierarchyChanged();
    scene.events->Dispatch({0, engine::PointerPhase::Down, p});
    scene.events->Dispatch({0, engine::PointerPhase::Up, p});
  }
}
BENCHMARK(BM_DispatchClickAfterAHierarchyChange)->Unit(benchmark::kMicrosecond);

void BM_DispatchPressOnNothing(benchmark::State& state) {
  UiScene scene;
  const glm::vec2 p(799, 1);  // below the last row: every widget is tested, none is hit
  for (auto _ : state) {
    scene.events->Dispatch({0, engine::PointerPhase::Down, p});
    scene.events->Dispatch({0, engine::PointerPhase::Up, p});
  }
}
BENCHMARK(BM_DispatchPressOnNothing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
