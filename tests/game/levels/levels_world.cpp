/*
 * Sets up a game world on the test assets and drives it in fixed frames. The constructor registers
 * the level types before it installs the engine runtime, and that install yields the `scenes`
 * pointer the other methods rely on. Loader errors gather in `failure` as text, ready for a test's
 * assertion message. Waiting is a bounded count of steps, so a stuck load ends in false.
 */
#include "levels_world.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/asset_database.h"
#include "game/core/vesk_scene_manager.h"
#include "game/levels/register_types.h"

namespace levels_test {

std::filesystem::path TestAssetRoot() { return std::filesystem::path(VESK_SOURCE_DIR) / "tests/game/assets"; }

LevelsWorld::LevelsWorld(engine::SettingsStore& store) {
  vesk::RegisterGameLevelsTypes();
  // Seed and time scale are static state, so both are set afresh here; a scale of 0 left by one
  // test would otherwise carry into the next world.
  engine::Random::Seed(8);
  engine::Time::SetTimeScale(1.f);
  engine::LoadErrors listErrors;
  scenes = &engine::EngineRuntime::Install(world, {TestAssetRoot(), {}, &store}, listErrors);
  for (const auto& e : listErrors) failure += e.ToString() + "\n";
  // Exact, repeatable frame counts for loads.
  scenes->SetStepwise(1000);
}

bool LevelsWorld::Open(int buildIndex) {
  engine::LoadErrors errors;
  if (!scenes->LoadSceneNow(buildIndex, errors)) {
    for (const auto& e : errors) failure += e.ToString() + "\n";
    return false;
  }
  Step();
  return true;
}

void LevelsWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

bool LevelsWorld::StepUntil(const std::function<bool()>& done) {
  // The check comes before the step, so a condition that already holds costs no frame. 600 frames
  // of 1/60 s allow 10 s of world time.
  for (int i = 0; i < kMaxLoadFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

bool LevelsWorld::FinishLoading() {
  return StepUntil([] {
    // Looked up anew on each check; having no active manager counts as still loading.
    auto* manager = vesk::WorldLookup::FirstActive<vesk::VeskSceneManager>();
    return manager && !manager->IsLoading();
  });
}

ZENKTOOLS::LevelManagement::LevelsData& LevelsWorld::Levels() {
  auto* data = engine::AssetDatabase::Of(world).Load<ZENKTOOLS::LevelManagement::LevelsData>("data/levels.asset.yaml");
  if (!data) throw std::runtime_error("the test level list does not load");
  return *data;
}

bool StoredBool(const engine::SettingsStore& store, const std::string& decoratedKey, bool* value) {
  // A missing key leaves `*value` untouched, so callers can tell absent from stored false.
  if (!store.HasKey(decoratedKey)) return false;
  *value = store.GetInt(decoratedKey) != 0;
  return true;
}

}  // namespace levels_test
