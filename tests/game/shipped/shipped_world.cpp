/*
 * Boots the game's systems over the shipped assets in a test world and drives them frame by frame.
 * The constructor first resets state shared by the whole process (random seed, time scale, screen,
 * ad controls and caches), then installs the runtime, which returns the scene manager that Open
 * uses. Load problems are collected as text in `failure`, so it is still empty after construction
 * only if the ad settings and the scene setup loaded.
 */
#include "shipped_world.h"

#include "engine/app/screen.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/ui_script.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"
#include "game/register_game_types.h"
#include "kits/adsdk/ads_config.h"
#include "kits/adsdk/test_controls.h"

namespace shipped_test {
namespace {

adsdk::AdsConfig ShippedNetworks() {
  std::string error;
  auto config = adsdk::AdsConfig::FromFile(adsdk::AdsConfig::DefaultFile(), error);
  return config ? *config : adsdk::AdsConfig{};
}

}  // namespace

std::filesystem::path AssetRoot() { return std::filesystem::path(VESK_SOURCE_DIR) / "assets"; }

ShippedWorld::ShippedWorld(engine::SettingsStore& store) {
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameTypes();
  engine::Random::Seed(19);
  engine::Time::SetTimeScale(1.f);
  engine::Screen::ResetState();
  (void)engine::Screen::SetResolution(1280, 720);
  adsdk::TestControls::Reset(ShippedNetworks());
  vesk::AdsPlugin::ClearCaches();
  if (!vesk::MediationSettings::Load(vesk::MediationSettings::DefaultFile())) failure += "the ad settings do not load\n";
  engine::LoadErrors listErrors;
  scenes = &engine::EngineRuntime::Install(world, {AssetRoot(), {}, &store}, listErrors);
  for (const auto& e : listErrors) failure += e.ToString() + "\n";
  // Loads take an exact, repeatable number of frames.
  scenes->SetStepwise(1000);
}

ShippedWorld::~ShippedWorld() { vesk::AdsPlugin::ClearCaches(); }

bool ShippedWorld::Open(int buildIndex) {
  engine::LoadErrors errors;
  if (!scenes->LoadSceneNow(buildIndex, errors)) {
    for (const auto& e : errors) failure += e.ToString() + "\n";
    return false;
  }
  Step();
  return true;
}

void ShippedWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

bool ShippedWorld::StepUntil(const std::function<bool()>& done, const std::function<void()>& each, double seconds) {
  // At 60 frames a second, 2 s allows about 120 frames. `done` is tested before each step, so a
  // condition that already holds costs no frame, and once more after the last.
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    if (done()) return true;
    Step();
    if (each) each();
  }
  return done();
}

engine::GameObject* ShippedWorld::FindAny(const std::string& path) const {
  // World::Find sees active objects only, so it resolves just the root and FindChild walks the
  // rest. "/Canvas/BabyLevels" splits at index 7; a lone root leaves `second` at npos and skips
  // the loop.
  const std::size_t second = path.find('/', 1);
  engine::GameObject* o = world.Find(path.substr(0, second));
  for (std::size_t at = second; o && at != std::string::npos;) {
    const std::size_t next = path.find('/', at + 1);
    o = o->FindChild(path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    at = next;
  }
  return o;
}

bool ShippedWorld::Tap(const std::string& path) {
  const engine::ClickResult r = engine::UiScript(world).Click(path);
  if (!r) {
    failure = r.message;
    return false;
  }
  Step();
  return true;
}

}  // namespace shipped_test
