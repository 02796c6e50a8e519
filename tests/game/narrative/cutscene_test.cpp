/*
 * Checks starting, stopping and skipping a cutscene on objects built in code, with no scene
 * loaded. Play takes control from the player, switches the light off and shows the sequence
 * object, which starts the cutscene; Stop reverses these and rewinds. The manager remembers the
 * light between the two calls, so several tests count calls on the light to see when it was
 * searched for and switched.
 */
#include "engine/anim/cutscene_player.h"
#include "engine/core/type_builder.h"
#include "engine/runtime/engine_runtime.h"
#include "game/core/vesk_core.h"
#include "game/narrative/cutscene_skipper.h"
#include "game/narrative/register_types.h"
#include "game/narrative/timeline_cinematics_manager.h"
#include "kits/fpkit/interaction_manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

using vesk::CutsceneSkipper;
using vesk::TimelineCinematicsManager;

// Stands in for the player's light component, which the cutscene finds by its registry name.
class LightManager : public engine::Behaviour {
  VESK_TYPE(LightManager, engine::Behaviour)
  void EnableLight(bool active) {
    // Counted so that tests can tell a light that was left alone from one switched to the state it
    // already had.
    ++calls;
    gameObject().SetActive(active);
  }
  int calls = 0;
};

// Types are registered before the objects that use them are made, and the local LightManager is
// registered under the name the manager searches for. Each test begins with the player in control,
// the light on and nothing playing.
class CutsceneTest : public ::testing::Test {
 protected:
  CutsceneTest() {
    engine::EngineRuntime::RegisterTypes();
    vesk::RegisterGameNarrativeTypes();
    engine::Register<LightManager>().Method("EnableLight", &LightManager::EnableLight);
    interaction = &w.Make("Managers").AddComponent<fpkit::InteractionManager>();
    controls = &w.Make("Controls");
    core = &w.Make("Core").AddComponent<vesk::VeskCore>();
    core->Controls = controls;  // the scene has no touch rig here
    engine::GameObject& lightObject = w.Make("PlayerLight");
    light = &lightObject.AddComponent<LightManager>();
    engine::GameObject& sequenceObject = w.Make("Sequence");
    sequence = &sequenceObject.AddComponent<engine::CutscenePlayer>();
    timeline.length = 10.0;
    sequence->timeline = &timeline;
    skipper = &sequenceObject.AddComponent<CutsceneSkipper>();
    // Hidden only after its components are in place, so that Play is what shows it and sets it
    // going.
    sequenceObject.SetActive(false);
    manager = &w.Make("Cinematics").AddComponent<TimelineCinematicsManager>();
    manager->sequence = sequence;
  }

  engine::CutsceneTimeline timeline;  // outlives the world that refers to it
  testing_support::TestWorld w{0.1};
  fpkit::InteractionManager* interaction = nullptr;
  engine::GameObject* controls = nullptr;
  vesk::VeskCore* core = nullptr;
  LightManager* light = nullptr;
  engine::CutscenePlayer* sequence = nullptr;
  CutsceneSkipper* skipper = nullptr;
  TimelineCinematicsManager* manager = nullptr;
};

TEST_F(CutsceneTest, PlayTakesControlHidesTheLightAndShowsTheCutscene) {
  manager->Play();
  EXPECT_TRUE(manager->IsPlaying());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_FALSE(interaction->playerEnabled());
  EXPECT_TRUE(sequence->gameObject().activeSelf());
  EXPECT_TRUE(sequence->isPlaying()) << "the player starts when its object is shown";
  EXPECT_EQ(manager->PlayerLightComponent(), light);
  EXPECT_FALSE(light->gameObject().activeSelf());
  EXPECT_EQ(w.log().CountContaining({"Played"}), 1);

  manager->Play();  // ignored while playing: no second light search
  EXPECT_EQ(light->calls, 1);
  EXPECT_EQ(w.log().CountContaining({"Played"}), 1);
}

TEST_F(CutsceneTest, StopGivesEverythingBackAndRewindsTheCutscene) {
  manager->Play();
  // Half a second of play and a skip to 0.25 leave the time away from zero, so the rewind can be
  // seen.
  w.Step(5);
  skipper->Skip(0.25f);
  manager->Stop();
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_TRUE(light->gameObject().activeSelf());
  // One call from Play to switch the light off and one from Stop to switch it on.
  EXPECT_EQ(light->calls, 2);
  EXPECT_TRUE(interaction->playerEnabled());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_FALSE(sequence->isPlaying());
  EXPECT_EQ(sequence->time(), 0.0);
  EXPECT_FALSE(sequence->gameObject().activeSelf());
  EXPECT_EQ(manager->PlayerLightComponent(), nullptr);

  manager->Play();  // a new cutscene searches for the light again
  EXPECT_EQ(light->calls, 3);
}

// Control is handed back whether or not a cutscene was playing, but Stop touches only a light that
// an earlier Play found. Here none was, so a light that was off stays off.
TEST_F(CutsceneTest, StopWithoutPlayStillHandsControlBackButLeavesTheLight) {
  interaction->DisablePlayer();
  controls->SetActive(false);
  light->gameObject().SetActive(false);
  manager->Stop();
  EXPECT_TRUE(interaction->playerEnabled());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(light->calls, 0);
  EXPECT_FALSE(light->gameObject().activeSelf());
}

TEST_F(CutsceneTest, ASceneWithoutThePlayersLightPlaysAndStops) {
  w->Destroy(light->gameObject());
  // The frame lets the destruction take effect before Play searches. `light` no longer points at a
  // live component from here on.
  w.Step();
  manager->Play();
  EXPECT_EQ(manager->PlayerLightComponent(), nullptr);
  manager->Stop();
  EXPECT_TRUE(interaction->playerEnabled());
  EXPECT_TRUE(w.log().errors().empty());
}

// Controls stay visible here, unlike in Play, which hides them as well.
TEST_F(CutsceneTest, DisablePlayerOnlyTakesControl) {
  manager->DisablePlayer();
  EXPECT_FALSE(interaction->playerEnabled());
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_TRUE(controls->activeSelf());
}

// No frame runs between the skip and the check, so the time must match exactly; a float converts
// to double without loss. The last value is far beyond the 10 second timeline and must not be
// clamped.
TEST_F(CutsceneTest, SkipSetsTheTimeOfTheCutsceneOnItsObject) {
  manager->Play();
  for (float t : {2.5f, 0.f, 1.0e6f}) {  // a time past the end is handed on unchanged
    skipper->Skip(t);
    EXPECT_EQ(sequence->time(), static_cast<double>(t));
  }
}

TEST_F(CutsceneTest, ScenesBindTheOperations) {
  const auto& registry = engine::TypeRegistry::Instance();
  for (const char* m : {"Play", "Stop", "DisablePlayer"})
    EXPECT_NE(registry.Find("TimelineCinematicsManager")->FindMethod(m), nullptr) << m;
  const engine::MethodInfo* skip = registry.Find("CutsceneSkipper")->FindMethod("Skip");
  ASSERT_NE(skip, nullptr);
  // Calls Skip as a scene binding does, through the registry with a boxed argument. The sequence
  // object is still hidden, so skipping does not depend on the cutscene playing.
  skip->call(*skipper, engine::Value(4.f));
  EXPECT_EQ(sequence->time(), 4.0);
}

}  // namespace
