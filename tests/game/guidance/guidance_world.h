#pragma once
// A whole-engine world for guidance tests: every engine system, the shipped assets as the asset
// root (so the game's templates load), a 1920 × 1080 screen, frames of one physics step each,
// and scenes loaded from YAML text.
#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/settings_store.h"
#include "game/guidance/register_types.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace guidance_testing {

inline constexpr double kFrame = 0.02;  // seconds: one physics step per frame

class GuidanceWorld {
 public:
  GuidanceWorld() {
    vesk::RegisterGameGuidanceTypes();
    engine::Random::Seed(15);
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(1920, 1080);
    engine::LoadErrors listErrors;
    engine::EngineRuntime::Install(world, {std::filesystem::path(VESK_SOURCE_DIR) / "assets", {}, &store}, listErrors);
    engine::Scene& scene = world.CreateScene("Test", 1);
    world.ActivateScene(scene);
    engine::Time::SetTimeScale(1.f);
  }
  ~GuidanceWorld() { engine::Screen::ResetState(); }

  // Loads a scene beside the running ones; a failure names every error.
  engine::Scene* Load(std::string_view yaml) {
    engine::LoadErrors errors;
    engine::Scene* scene = engine::SceneLoader::LoadText(world, yaml, "test.scene.yaml", errors);
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(scene, nullptr) << all;
    return scene;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  [[nodiscard]] engine::GameObject& Find(const std::string& path) const {
    engine::GameObject* o = world.Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <typename T>
  [[nodiscard]] T& Get(const std::string& path) const {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error(std::string("no ") + T::TypeName() + " on " + path);
    return *c;
  }

  testing_support::LogCapture log;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::World world;
};

}  // namespace guidance_testing
