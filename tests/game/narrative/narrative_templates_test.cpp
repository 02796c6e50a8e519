// The content templates: a dialogue box that types itself, and a cutscene whose skip button jumps
// past the end, which stops it and gives control back.
#include "engine/anim/cutscene_player.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/vesk_core.h"
#include "game/narrative/register_types.h"
#include "game/narrative/timeline_cinematics_manager.h"
#include "kits/fpkit/interaction_manager.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using vesk::TimelineCinematicsManager;

class NarrativeTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    vesk::RegisterGameNarrativeTypes();
    engine::LoadErrors listErrors;
    // The store is handed over by address, and the assets folder is the root under which the
    // templates named in the scenes lie.
    engine::EngineRuntime::Install(world, {std::filesystem::path(VESK_SOURCE_DIR) / "assets", {}, &store}, listErrors);
    world.ActivateScene(world.CreateScene("Test", 1));
  }
  void Load(std::string_view yaml) {
    engine::LoadErrors errors;
    auto* scene = engine::SceneLoader::LoadText(world, yaml, "narrative.scene.yaml", errors);
    std::string all;
    // Errors are gathered only for the failure message; what fails the load is a null scene.
    for (const auto& e : errors) all += e.ToString() + "\n";
    ASSERT_NE(scene, nullptr) << all;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(0.125);
  }
  testing_support::LogCapture log;
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  engine::CutsceneTimeline timeline;
  // Declared last so that it is destroyed first: the store and the timeline it was given pointers
  // to, and the log, outlive it.
  engine::World world;
};

TEST_F(NarrativeTemplates, TheDialogueBoxTypesItsText) {
  Load(R"(objects:
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - template: templates/dialogue_box.template.yaml
        overrides:
          - path: ./Text
            components: [{type: Text, text: "Who's there?"}]
)");
  auto& text = *world.Find("/Canvas/DialogueBox/Text")->GetComponent<engine::Text>();
  Step();
  EXPECT_EQ(text.text(), "W");
  // "Who's there?" has 12 characters: one came with the first frame, and the other 11 need one
  // frame each, which holds while the template's pause is no longer than 0.125 s.
  Step(11);
  EXPECT_EQ(text.text(), "Who's there?");
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(NarrativeTemplates, TheSkipButtonEndsTheCutsceneAndGivesControlBack) {
  Load(R"(objects:
  - name: Managers
    components: [{type: InteractionManager}, {type: VeskCore}]
  - name: Controls
  - name: Canvas
    rect: {}
    components: [{type: Canvas}]
    children:
      - template: templates/cutscene.template.yaml
)");
  auto& core = *world.Find("/Managers")->GetComponent<vesk::VeskCore>();
  engine::GameObject& controls = *world.Find("/Controls");
  // Set before Play, which is expected to hide this object and to show it again when the cutscene
  // ends.
  core.Controls = &controls;  // no touch rig in this scene
  auto& manager = *world.Find("/Canvas/Cutscene")->GetComponent<TimelineCinematicsManager>();
  auto* sequence = manager.sequence.get();
  ASSERT_NE(sequence, nullptr);
  // Far longer than the 0.25 s played before the skip, so the cutscene cannot end by itself, and
  // far shorter than the 3600 s the button jumps to.
  timeline.length = 20.0;
  sequence->timeline = &timeline;

  manager.Play();
  Step(2);
  ASSERT_TRUE(sequence->isPlaying());
  EXPECT_FALSE(controls.activeSelf());
  auto* interaction = fpkit::InteractionManager::Instance();
  EXPECT_FALSE(interaction->playerEnabled());

  // Fires the handlers wired up in the template directly, without a pointer or a hit test.
  world.Find("/Canvas/Cutscene/Sequence/SkipButton")->GetComponent<engine::Button>()->onClick.Invoke();
  // Read before any further step: the jump takes effect at once and the time is not clamped to the
  // 20 s length. The end is checked only after the world has stepped.
  EXPECT_EQ(sequence->time(), 3600.0);
  Step(2);
  EXPECT_FALSE(manager.IsPlaying());
  // Ending also switches off the sequence's object, and with it the skip button beneath it.
  EXPECT_FALSE(sequence->gameObject().activeSelf());
  EXPECT_TRUE(controls.activeSelf());
  EXPECT_TRUE(interaction->playerEnabled());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
