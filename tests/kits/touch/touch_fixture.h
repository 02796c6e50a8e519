#pragma once
// A headless world with the UI systems, an 800x600 screen and one overlay canvas at scale 1, so
// that positions inside the canvas are screen pixels.
#include "engine/app/screen.h"
#include "engine/input/cursor.h"
#include "engine/input/input_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/register_types.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace touch_testing {

struct TouchFixture : ::testing::Test {
  TouchFixture() {
    touch::RegisterTouchTypes();
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
    engine::Cursor::ResetState();
    engine::UiSystem::Install(w.world());
    canvasObject = &Ui("Canvas", nullptr);
    canvasObject->AddComponent<engine::Canvas>();
  }
  ~TouchFixture() override {
    engine::Screen::ResetState();
    engine::Cursor::ResetState();
  }

  engine::GameObject& Ui(std::string name, engine::GameObject* parent) {
    return testing_support::MakeUiObject(w.world(), std::move(name), parent);
  }
  // Covers its whole parent.
  engine::GameObject& FullPanel(std::string name, engine::GameObject* parent) {
    auto& o = Ui(std::move(name), parent);
    testing_support::StretchOverParent(o);
    return o;
  }
  // A widget with an Image (the raycast target) and a T, its bottom-left corner at `min` pixels.
  template <typename T>
  T& Widget(std::string name, glm::vec2 min, glm::vec2 size, engine::GameObject* parent = nullptr) {
    auto& o = Ui(std::move(name), parent ? parent : canvasObject);
    testing_support::PlaceAtPixels(o, min, size);
    o.AddComponent<engine::Image>();
    return o.AddComponent<T>();
  }

  testing_support::TestWorld w;
  engine::GameObject* canvasObject = nullptr;
  engine::InputScript input{w.world()};
};

}  // namespace touch_testing
