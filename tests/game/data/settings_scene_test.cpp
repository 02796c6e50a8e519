// The settings panel as a scene configures it, driven only by clicks, and a restart on the same
// device store.
#include "data_world.h"
#include "engine/app/screen.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_script.h"
#include "game/data/game_settings.h"
#include "game/data/zenk_settings.h"
#include "kits/fpkit/input_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZENKTOOLS::DataManagement::ZenkSettings;

// Widgets sit at fixed pixels on an 800x600 overlay canvas.
constexpr const char* kScene = R"(
objects:
  - name: Main Camera
    tag: MainCamera
    components: [{type: Camera}, {type: AudioSource, playOnEnable: false}]
  - name: Managers
    components: [{type: InputManager}]
  - name: Canvas
    rect: {anchors: {min: [0, 0], max: [1, 1]}}
    components: [{type: Canvas}]
    children:
      - name: Settings
        rect: {anchors: {min: [0, 0], max: [1, 1]}}
        components:
          - type: ZenkSettings
            soundToggle: ./Sound
            musicToggle: ./Music
            shadowToggle: ./Shadows
            graphicsSettings: ./Graphics
            controlSettings: ./Controls
          - type: GameSettings
            sensitivity: ./Sensitivity
            music: ./MusicVolume
        children:
          - name: Sound
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [10, 500], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Toggle, onValueChanged: {target: .., call: ZenkSettings.UseSound}}
          - name: Music
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [110, 500], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Toggle, onValueChanged: {target: .., call: ZenkSettings.UseMusic}}
          - name: Shadows
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [210, 500], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Toggle, onValueChanged: {target: .., call: ZenkSettings.UseShadows}}
          - name: Graphics
            children: [{name: Low}, {name: Medium}, {name: High}]
          - name: Controls
            children: [{name: Joystick}, {name: Buttons}, {name: Tilt}]
          - name: GraphicsDown
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [10, 400], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Button, onClick: {target: .., call: ZenkSettings.DecreaseGraphicsLevel, arg: 1}}
          - name: ControlsDown
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [110, 400], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Button, onClick: {target: .., call: ZenkSettings.DecreaseControlType, arg: 1}}
          - name: Open
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [210, 400], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Button, onClick: {target: .., call: ZenkSettings.SyncUI}}
          - name: Save
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [310, 400], size: [60, 60]}
            components:
              - {type: Image}
              - {type: Button, onClick: {target: .., call: ZenkSettings.SaveSettingsData}}
          - name: Sensitivity
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [10, 200], size: [200, 20]}
            components:
              - {type: Image}
              - {type: Slider, maxValue: 10, onValueChanged: {target: .., call: GameSettings.SetSensitivity}}
          - name: MusicVolume
            rect: {anchors: {min: [0, 0], max: [0, 0]}, pivot: [0, 0], position: [10, 100], size: [200, 20]}
            components:
              - {type: Image}
              - {type: Slider, onValueChanged: {target: .., call: GameSettings.SetMusic}}
)";

// Fixes the screen at 800x600, the size the widget pixels in the scene text are laid out for.
// Screen state is global, so it is reset before and after each test.
class SettingsSceneTest : public ::testing::Test {
 protected:
  SettingsSceneTest() {
    engine::Screen::ResetState();
    (void)engine::Screen::SetResolution(800, 600);
  }
  ~SettingsSceneTest() override { engine::Screen::ResetState(); }

  // One run of the game: a fresh world on the given store with the scene loaded into it.
  // Destroying a Session and making another on the same store is the restart.
  struct Session {
    explicit Session(engine::SettingsStore& store) : world(store) {
      engine::LoadErrors errors;
      scene = engine::SceneLoader::LoadText(world.w.world(), kScene, "settings.scene.yaml", errors);
      // Stays null when loading fails, so a test must assert on scene before using settings; the
      // collected load errors serve as that assertion's message.
      if (scene) settings = world.w->FindObjectOfType<ZenkSettings>();
      for (const auto& e : errors) loadErrors += e.ToString() + "\n";
    }
    // Presses the widget at the path, then runs one frame so the checks that follow see the
    // result. A failed assertion here leaves only this function, not the calling test.
    void Click(const char* path) {
      const engine::ClickResult r = ui.Click(path);
      ASSERT_TRUE(r) << r.message;
      world.w.Step();
    }
    // Dereferences without a check, so the path must exist and its object must carry a T.
    template <typename T>
    T& At(const char* path) {
      return *world.w->Find(path)->GetComponent<T>();
    }
    // Must stay ahead of ui, whose initializer uses this world.
    data_testing::DataWorld world;
    engine::UiScript ui{world.w.world()};
    engine::Scene* scene = nullptr;
    ZenkSettings* settings = nullptr;
    std::string loadErrors;
  };

  // Lives in the fixture and not in Session, so that it survives from one session to the next.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
};

// Follows two kinds of setting through one run and a restart. The toggles and level buttons change
// only the component until Save is clicked, while the sensitivity slider writes to the store as it
// moves. The second session clicks nothing, so what it shows was loaded at creation.
TEST_F(SettingsSceneTest, ClickedSettingsAreSavedAppliedAndSeenAgainAfterARestart) {
  {
    Session s{store};
    ASSERT_NE(s.scene, nullptr) << s.loadErrors;
    // A fresh installation.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::All);
    // Half of the slider's maximum of 10. The music slider sets no maximum in the scene and starts
    // at 0.5, which the camera's audio source receives.
    EXPECT_FLOAT_EQ(s.At<engine::Slider>("/Canvas/Settings/Sensitivity").value(), 5.f);
    EXPECT_FLOAT_EQ(s.At<engine::AudioSource>("/Main Camera").volume(), 0.5f);
    EXPECT_FLOAT_EQ(fpkit::InputManager::Instance()->lookSensitivity.x, 5.f);

    // Runs SyncUI, which brings the toggles in line with the component's values before the test
    // starts clicking them.
    s.Click("/Canvas/Settings/Open");
    EXPECT_TRUE(s.At<engine::Toggle>("/Canvas/Settings/Music").isOn());
    s.Click("/Canvas/Settings/Sound");  // off
    EXPECT_FALSE(s.settings->enableSound);
    // Turning sound off clears the music toggle on screen and blocks it, yet enableMusic stays
    // true below, so the player's music choice is not lost and can be saved.
    EXPECT_FALSE(s.At<engine::Toggle>("/Canvas/Settings/Music").isOn());
    EXPECT_FALSE(s.ui.Check("/Canvas/Settings/Music")) << "music cannot be pressed while sound is off";
    EXPECT_TRUE(s.settings->enableMusic);
    s.Click("/Canvas/Settings/Shadows");  // off
    // Two steps of 1 take the level from 2 over 1 to 0, the lowest, without wrapping.
    s.Click("/Canvas/Settings/GraphicsDown");
    s.Click("/Canvas/Settings/GraphicsDown");
    s.Click("/Canvas/Settings/ControlsDown");  // 0 wraps to 2
    EXPECT_EQ(s.settings->graphicsLevel, 0);
    EXPECT_EQ(s.settings->controlsType, 2);
    // The children of Controls act as indicators by index: type 2 shows the third, Tilt, and hides
    // the first, Joystick.
    const engine::GameObject* indicators = s.world.w->Find("/Canvas/Settings/Controls");
    EXPECT_TRUE(indicators->FindChild("Tilt")->activeSelf());
    EXPECT_FALSE(indicators->FindChild("Joystick")->activeSelf());
    // Nothing applied or stored before saving.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    // Sound is already off in the component, but the global volume stays at 1 until Save.
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    // The key must still be absent, which shows that the toggle click alone did not write it.
    EXPECT_FALSE(store.HasKey("bOOluseSOunDbOOl"));

    s.Click("/Canvas/Settings/Save");
    // Save both stores and applies: level 0, shadows disabled and, because sound is off, a global
    // volume of 0.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::Disable);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);

    // The slider spans x 10 to 210 and y 200 to 220, so the drag ends 90 pixels past its right
    // edge at mid height, and the value stops at the maximum of 10. Save was clicked before this,
    // so the stored 10 comes from the slider's own binding.
    ASSERT_TRUE(s.ui.Drag("/Canvas/Settings/Sensitivity", {300, 210}));
    // Drag is called directly on ui, so the frame that Click would have run has to be run here.
    s.world.w.Step();
    EXPECT_FLOAT_EQ(store.GetFloat("sensitivity"), 10.f);
    EXPECT_TRUE(s.world.w.log().errors().empty());
  }
  // With both globals back at their defaults, the level 0 and volume 0 expected below must come
  // from the store and not from the first session's leftovers.
  engine::QualitySettings::ResetState();
  engine::AudioListener::ResetState();

  // Loads the same scene text again; creation alone has to restore and apply the saved values.
  Session again{store};
  ASSERT_NE(again.scene, nullptr) << again.loadErrors;
  EXPECT_FALSE(again.settings->enableSound);
  // Music was on underneath while its toggle was shown off, and that is the value that returns.
  EXPECT_TRUE(again.settings->enableMusic);
  EXPECT_FALSE(again.settings->enableShadows);
  EXPECT_EQ(again.settings->graphicsLevel, 0);
  EXPECT_EQ(again.settings->controlsType, 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  // The saved sound setting silences the listener as soon as the scene is created, with no click
  // on Save.
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  EXPECT_FLOAT_EQ(again.At<engine::Slider>("/Canvas/Settings/Sensitivity").value(), 10.f);
  EXPECT_FLOAT_EQ(fpkit::InputManager::Instance()->lookSensitivity.x, 10.f);
  // The music slider was not moved, so this is the 0.5 from the first creation. The source keeps
  // its own volume even though the global one is 0.
  EXPECT_FLOAT_EQ(again.At<engine::AudioSource>("/Main Camera").volume(), 0.5f);
}

}  // namespace
