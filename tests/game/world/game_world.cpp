/*
 * Sets the process-wide engine state (random seed, time scale, screen, cursor) before installing
 * the runtime into the world, and resets screen and cursor on destruction, so one test's changes
 * to those two don't reach the next. Frames run only through `Step`, which `Load` and `StepUntil`
 * also use.
 */
#include "game_world.h"

#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_loader.h"
#include "game/world/register_types.h"

#include <filesystem>

namespace world_test {

GameWorld::GameWorld() {
  vesk::RegisterGameWorldTypes();
  engine::Random::Seed(14);
  engine::Time::SetTimeScale(1.f);
  engine::Screen::ResetState();
  (void)engine::Screen::SetResolution(800, 600);
  engine::Cursor::ResetState();
  engine::LoadErrors listErrors;
  (void)engine::EngineRuntime::Install(world, {std::filesystem::path(VESK_SOURCE_DIR) / "assets", {}, &store},
                                       listErrors);
}

GameWorld::~GameWorld() {
  engine::Screen::ResetState();
  engine::Cursor::ResetState();
}

bool GameWorld::Load(const std::string& yaml, const std::string& file) {
  engine::LoadErrors errors;
  if (!engine::SceneLoader::LoadText(world, yaml, file, errors)) {
    for (const auto& e : errors) failure += e.ToString() + "\n";
    return false;
  }
  Step();
  return true;
}

void GameWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Tests the condition before each frame and once more after the last, so one that already holds
// costs no frame and one met by the final frame still counts.
bool GameWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

}  // namespace world_test
