/*
 * Builds a whole game world for one test and moves it forward in fixed 0.02 second frames. The
 * constructor resets process-wide engine state and prepares the data folder before the runtime is
 * installed, and load errors collect in `failure` instead of ending the test. Open, Tap and
 * StepUntil advance time through Step. The input script is built on the world, so teardown drops
 * it first.
 */
#include "house_world.h"

#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/core/vesk_scene_manager.h"
#include "game/core/world_lookup.h"
#include "game/enemy/killer_clown.h"
#include "game/modes/register_types.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace house_test {

HouseWorld::HouseWorld(int difficulty) {
  engine::EngineRuntime::RegisterTypes();
  vesk::RegisterGameModesTypes();
  engine::Random::Seed(11);
  engine::Time::SetTimeScale(1.f);
  engine::Screen::ResetState();
  (void)engine::Screen::SetResolution(1280, 720);
  // The process id keeps test processes that run side by side out of each other's folder.
  // current_test_info() is null outside a running test, so a HouseWorld can only be constructed
  // inside one.
  dataDir = std::filesystem::temp_directory_path() /
            ("vesk_house_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir);
  EXPECT_TRUE(engine::Application::ResolveDataDirectory(dataDir));
  if (difficulty >= 0) store.SetInt("difficultyLevel", difficulty);
  world = std::make_unique<engine::World>();
  engine::LoadErrors listErrors;
  scenes = &engine::EngineRuntime::Install(*world, {VESK_SOURCE_DIR "/tests/game/assets/clown", {}, &store}, listErrors);
  for (const auto& e : listErrors) failure += e.ToString() + "\n";
  scenes->SetStepwise(1000);
  input = std::make_unique<engine::InputScript>(*world);
}

HouseWorld::~HouseWorld() {
  input.reset();
  world.reset();
  engine::Log::SetEnabled(true);  // the scene manager switches the process-wide flag
  engine::Screen::ResetState();
  std::filesystem::remove_all(dataDir);
}

bool HouseWorld::Open(int buildIndex) {
  engine::LoadErrors errors;
  if (!scenes->LoadSceneNow(buildIndex, errors)) {
    for (const auto& e : errors) failure += e.ToString() + "\n";
    return false;
  }
  Step();
  return true;
}

void HouseWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world->Step(kFrame);
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame and one met on the final frame still counts. A limit of 20 seconds is 1000 frames.
bool HouseWorld::StepUntil(const std::function<bool()>& done, double seconds) {
  const int frames = static_cast<int>(seconds / kFrame);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

bool HouseWorld::FinishLoading() {
  return StepUntil(
      [] {
        // A world without an active manager counts as still loading, so the wait runs to its limit
        // and returns false.
        auto* manager = vesk::WorldLookup::FirstActive<vesk::VeskSceneManager>();
        return manager && !manager->IsLoading();
      },
      20);
}

bool HouseWorld::Tap(const std::string& path) {
  const engine::ClickResult r = engine::UiScript(*world).Click(path);
  if (!r) {
    ADD_FAILURE() << "cannot tap " << path << ": " << r.message;
    return false;
  }
  Step();
  return true;
}

// The first call puts the finger down and later calls move it relative to the same centre, so
// offsets do not add up. A failed check returns before stickHeld_ is set, and ReleaseStick then
// does nothing.
void HouseWorld::HoldStick(glm::vec2 offset) {
  if (!stickHeld_) {
    const engine::ClickResult r = engine::UiScript(*world).Check("/ControlsRoot/ControlsCanvas/Rig/Stick");
    ASSERT_TRUE(r) << r.message;
    stickCentre_ = r.point;
    input->TouchDown(kStickFinger, stickCentre_);
    stickHeld_ = true;
  }
  input->TouchMove(kStickFinger, stickCentre_ + offset);
}

void HouseWorld::ReleaseStick() {
  if (!stickHeld_) return;
  input->TouchUp(kStickFinger, stickCentre_);
  stickHeld_ = false;
}

engine::GameObject* HouseWorld::Player() const { return world->FindWithTag("Player"); }

vesk::KillerClown* HouseWorld::Clown() const { return world->FindObjectOfType<vesk::KillerClown>(); }

std::string HouseWorld::TextOf(const std::string& path) const {
  engine::GameObject* o = Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : std::string("<no text at ") + path + ">";
}

}  // namespace house_test
