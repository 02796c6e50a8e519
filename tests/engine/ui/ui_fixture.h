#pragma once
// A headless world with the UI systems, a fixed 800x600 screen and one overlay canvas at scale 1,
// so that world units inside the canvas are screen pixels.
#include "engine/app/screen.h"
#include "engine/input/cursor.h"
#include "engine/input/input_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_testing {

inline ::testing::AssertionResult Near(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

struct UiFixture : ::testing::Test {
  UiFixture() {
    engine::RegisterUiTypes();
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
    engine::Cursor::ResetState();
    ui = &engine::UiSystem::Install(w.world());
    canvasObject = &MakeObject("Canvas", nullptr);
    canvas = &canvasObject->AddComponent<engine::Canvas>();
  }
  ~UiFixture() override { engine::Screen::ResetState(); }

  engine::GameObject& MakeObject(std::string name, engine::GameObject* parent) {
    return testing_support::MakeUiObject(w.world(), std::move(name), parent);
  }
  static engine::RectTransform& RectOf(engine::GameObject& o) { return testing_support::RectOf(o); }
  // A rectangle with its bottom-left corner at `min` (pixels) inside the canvas, sized `size`.
  engine::RectTransform& Place(engine::GameObject& o, glm::vec2 min, glm::vec2 size) {
    return testing_support::PlaceAtPixels(o, min, size);
  }
  // Stretched over the whole of its parent.
  engine::GameObject& MakeFullPanel(std::string name, engine::GameObject* parent) {
    auto& o = MakeObject(std::move(name), parent);
    testing_support::StretchOverParent(o);
    return o;
  }
  // An object with an Image (a raycast target) and a component of type T.
  template <typename T>
  T& MakeWidget(std::string name, glm::vec2 min, glm::vec2 size, engine::GameObject* parent = nullptr) {
    auto& o = MakeObject(std::move(name), parent ? parent : canvasObject);
    Place(o, min, size);
    o.AddComponent<engine::Image>();
    return o.AddComponent<T>();
  }

  testing_support::TestWorld w;
  engine::UiSystem* ui = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::InputScript input{w.world()};
};

}  // namespace ui_testing
