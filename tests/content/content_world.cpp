/*
 * Builds a world on the shipped assets and drives it in fixed frames. Construction registers the
 * types, resets the shared random seed and time scale so that one test can't affect the next, then
 * installs the engine. Open loads a scene and Step advances it; errors from installing and loading
 * both gather in failure.
 */
#include "content_world.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_runtime.h"
#include "game/register_game_types.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace content_test {

std::filesystem::path ShippedAssets() { return std::filesystem::path(VESK_SOURCE_DIR) / "assets"; }

std::string First(const std::vector<std::string>& lines) { return lines.empty() ? std::string() : lines.front(); }

ContentWorld::ContentWorld(std::filesystem::path navigationCache) : cache_(std::move(navigationCache)) {
  if (cache_.empty()) {
    // The test's name and the process id keep parallel runs apart. Two worlds in one test would
    // get the same folder, and the second would empty it, so pass a path there.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    cache_ = std::filesystem::temp_directory_path() /
             ("vesk_content_" + std::string(test ? test->name() : "world") + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache_);
    ownCache_ = true;
  }
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  engine::Random::Seed(19);
  engine::Time::SetTimeScale(1.f);
  engine::LoadErrors listErrors;
  scenes = &engine::EngineRuntime::Install(world, {ShippedAssets(), cache_, &store}, listErrors);
  for (const auto& e : listErrors) failure += e.ToString() + "\n";
  // Loads take an exact, repeatable number of frames: a load on a worker thread against frames
  // counted in game time raced on a loaded machine.
  scenes->SetStepwise(1000);
}

ContentWorld::~ContentWorld() {
  // A folder passed in by the caller stays.
  if (ownCache_) std::filesystem::remove_all(cache_);
}

bool ContentWorld::Open(int buildIndex) {
  engine::LoadErrors errors;
  if (!scenes->LoadSceneNow(buildIndex, errors)) {
    for (const auto& e : errors) failure += e.ToString() + "\n";
    return false;
  }
  Step();
  return true;
}

void ContentWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

}  // namespace content_test
