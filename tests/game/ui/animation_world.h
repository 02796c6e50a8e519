#pragma once
// Widgets for the animation tests: a headless world stepping 1/8 s frames (exact in binary, so
// fractions add up exactly), the toolkit's types registered, and objects with rectangles.
#include "engine/core/hook.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/register_types.h"
#include "support/test_world.h"
#include "support/ui_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_testing {

inline constexpr double kFrame = 0.125;  // seconds

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameUiTypes();
  }
  ~AnimationTest() override { engine::Time::SetTimeScale(1.f); }

  // An active widget object; components added to it are created at once.
  engine::GameObject& Widget(std::string name = "Widget", engine::GameObject* parent = nullptr) {
    return testing_support::MakeUiObject(w.world(), std::move(name), parent);
  }
  // An inactive one, so components can be configured before their creation.
  engine::GameObject& Unborn(std::string name = "Widget") {
    engine::GameObject& o = Widget(std::move(name));
    o.SetActive(false);
    return o;
  }
  engine::RectTransform& Rect(engine::GameObject& o) { return testing_support::RectOf(o); }

  testing_support::TestWorld w{kFrame};
};

// Counts how often a hook fired.
struct HookCount {
  int count = 0;
  void Listen(engine::Hook<>& hook) {
    hook.AddListener([this] { ++count; });
  }
};

}  // namespace ui_testing
