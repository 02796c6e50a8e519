#pragma once
// A whole-engine world for the automated player's tests: every game type, the shipped assets as
// the asset root (for the quest line template), a 1920 x 1080 screen, frames of one physics step,
// and a small level built from YAML text: a walled room the route must go round, a Start button,
// and a chain of trigger volumes that move the quest line on.
#include "engine/app/screen.h"
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/cursor.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/settings_store.h"
#include "game/register_game_types.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace bot_testing {

inline constexpr double kFrame = 0.02;

// A trigger volume that raises its hook when the player walks into it.
class StepTrigger : public engine::Behaviour {
  VESK_TYPE(StepTrigger, engine::Behaviour)
 public:
  engine::Hook<> onEnter;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Player")) onEnter.Invoke();
  }
};

// What to change in the level, to show the player failing for the reason a person would.
struct LevelChanges {
  bool blocker = false;       // an unseen wall on the way to the hall, not on the mesh
  bool firstDoorDead = false; // the first door's volume wired to nothing (a key removed)
  std::string startLabel = "Start";
};

std::string Level(const LevelChanges& changes = {});

class BotWorld {
 public:
  BotWorld() {
    vesk::RegisterGameTypes();
    engine::Register<StepTrigger>().Field("onEnter", &StepTrigger::onEnter);
    engine::Random::Seed(15);
    engine::Screen::ResetState();
    engine::Cursor::ResetState();
    (void)engine::Screen::SetResolution(1920, 1080);
    engine::LoadErrors listErrors;
    engine::EngineRuntime::Install(world, {std::filesystem::path(VESK_SOURCE_DIR) / "assets", {}, &store}, listErrors);
    engine::Scene& scene = world.CreateScene("Test", 1);
    world.ActivateScene(scene);
    engine::Time::SetTimeScale(1.f);
  }
  ~BotWorld() {
    engine::Screen::ResetState();
    engine::Cursor::ResetState();
  }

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

  testing_support::LogCapture log;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::World world;
};

}  // namespace bot_testing
