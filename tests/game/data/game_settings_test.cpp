/*
 * Checks how GameSettings carries two numbers between a settings store, two sliders, the player's
 * look sensitivity and the camera's music volume. The fixture builds a scene with an inactive
 * panel, so a test can fill the store or bind slider events first and then activate the panel to
 * run creation. From there values come in through the setters or the sliders, and the tests
 * compare the store with what was applied. The last test runs two worlds in turn on one store to
 * show that the values outlive the first.
 */
#include "game/data/game_settings.h"

#include "data_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_info.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "kits/fpkit/input_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vesk::GameSettings;

// The settings panel with a sensitivity slider of 0..10 and a music slider of 0..1, the player's
// input manager and a main camera with its music source.
class GameSettingsTest : public ::testing::Test {
 protected:
  // Leaves the panel inactive with its references set; nothing is read from the store until
  // Create. Without a player, input and source keep their null values, so such a test must not
  // touch them.
  void Build(bool withPlayer = true) {
    auto& w = world.w;
    if (withPlayer) {
      input = &w.Make("Managers").AddComponent<fpkit::InputManager>();
      engine::GameObject& camera = w.Make("Main Camera");
      camera.SetTag("MainCamera");
      camera.AddComponent<engine::Camera>();
      source = &camera.AddComponent<engine::AudioSource>();
      source->playOnEnable = false;
    }
    engine::GameObject& panel = world.Inactive("Settings");
    sensitivitySlider = &world.Widget("Sensitivity", &panel).AddComponent<engine::Slider>();
    musicSlider = &world.Widget("Music", &panel).AddComponent<engine::Slider>();
    // The maxima must be set before Create, because they decide the starting values: with nothing
    // stored, 10 gives 5 and 1 gives 0.5.
    sensitivitySlider->SetMaxValue(10.f);
    musicSlider->SetMaxValue(1.f);
    settings = &panel.AddComponent<GameSettings>();
    settings->sensitivity = sensitivitySlider;
    settings->music = musicSlider;
  }
  void Create() { settings->gameObject().SetActive(true); }

  // Declared before world, which is constructed with a reference to it; members are destroyed in
  // reverse order, so the store outlives the world.
  engine::SettingsStore store = engine::SettingsStore::InMemory();
  data_testing::DataWorld world{store};
  // Borrowed pointers into the scene, which Build overwrites each time it runs.
  fpkit::InputManager* input = nullptr;
  engine::AudioSource* source = nullptr;
  engine::Slider* sensitivitySlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  GameSettings* settings = nullptr;
};

TEST_F(GameSettingsTest, CreationShowsStoredOrHalfMaximumValuesAndAppliesAndStoresThem) {
  // A value beside a false flag is not written. The third case stores a music value of 0, which
  // must count as stored and not fall back to 0.5; the last shows 25 cut to 10 and -1 raised to 0.
  const struct {
    const char* what;
    bool storedSensitivity;
    float sensitivity;
    bool storedMusic;
    float music;
    float shownSensitivity, shownMusic;
  } cases[] = {
      {"fresh installation", false, 0, false, 0, 5.f, 0.5f},
      {"both stored", true, 3.f, true, 0.2f, 3.f, 0.2f},
      {"only music stored", false, 0, true, 0.f, 5.f, 0.f},
      {"stored beyond the sliders", true, 25.f, true, -1.f, 10.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store, and creation itself writes both keys, so leftovers would turn a
    // fresh installation into a stored one.
    store.DeleteAll();
    if (c.storedSensitivity) store.SetFloat("sensitivity", c.sensitivity);
    if (c.storedMusic) store.SetFloat("music", c.music);
    Build();
    Create();
    EXPECT_FLOAT_EQ(sensitivitySlider->value(), c.shownSensitivity);
    EXPECT_FLOAT_EQ(musicSlider->value(), c.shownMusic);
    // No case expects -1, so this fallback makes a missing key fail the check.
    EXPECT_FLOAT_EQ(store.GetFloat("sensitivity", -1.f), c.shownSensitivity);
    EXPECT_FLOAT_EQ(store.GetFloat("music", -1.f), c.shownMusic);
    EXPECT_FLOAT_EQ(input->lookSensitivity.x, c.shownSensitivity);
    EXPECT_FLOAT_EQ(input->lookSensitivity.y, c.shownSensitivity);
    EXPECT_TRUE(input->lookSmoothing);
    EXPECT_FLOAT_EQ(source->volume(), c.shownMusic);
    EXPECT_TRUE(world.w.log().errors().empty());
    // Next case on a clean scene.
    for (engine::GameObject* o : {&input->gameObject(), &source->gameObject(), &settings->gameObject()})
      engine::Destroy(*o);
    // One frame runs between the destruction and the next Build, which makes objects with the same
    // names and camera tag again.
    world.w.Step();
  }
}

TEST_F(GameSettingsTest, SettingAValueStoresItUndecoratedAndAppliesIt) {
  Build();
  Create();
  settings->SetSensitivity(7.5f);
  settings->SetMusic(0.8f);
  EXPECT_EQ(store.GetFloat("sensitivity"), 7.5f);
  EXPECT_EQ(store.GetFloat("music"), 0.8f);
  // Creation has already written both keys, so the setters must overwrite those two and add no
  // others.
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(input->lookSensitivity, glm::vec2(7.5f, 7.5f));
  EXPECT_FLOAT_EQ(source->volume(), 0.8f);

  // The engine clamps the volume; the store keeps what was asked.
  settings->SetMusic(3.f);
  // Unlike creation, which stores the value its slider could show, the setter stores 3 as given.
  EXPECT_EQ(store.GetFloat("music"), 3.f);
  EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(GameSettingsTest, SlidersReachTheSettingsThroughTheirRegisteredOperations) {
  Build();
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("GameSettings");
  ASSERT_NE(type, nullptr);
  for (auto [slider, method] : {std::pair{sensitivitySlider, "SetSensitivity"}, std::pair{musicSlider, "SetMusic"}}) {
    const engine::MethodInfo* m = type->FindMethod(method);
    ASSERT_NE(m, nullptr) << method;
    // With no fixed argument in the binding, the slider's new value reaches the setter, as the
    // stored 2 and 0.1 below confirm.
    slider->onValueChanged.AddBinding({engine::Ref<engine::Object>(settings), m, std::nullopt, method});
  }
  Create();
  sensitivitySlider->SetValue(2.f);
  musicSlider->SetValue(0.1f);
  EXPECT_EQ(store.GetFloat("sensitivity"), 2.f);
  EXPECT_FLOAT_EQ(input->lookSensitivity.x, 2.f);
  EXPECT_FLOAT_EQ(store.GetFloat("music"), 0.1f);
  EXPECT_FLOAT_EQ(source->volume(), 0.1f);
  EXPECT_TRUE(world.w.log().errors().empty());
}

// A missing input manager or camera is an accepted state: both setters still store, and no error
// is logged.
TEST_F(GameSettingsTest, WithoutPlayerOrMainCameraTheValuesAreOnlyStored) {
  Build(/*withPlayer=*/false);
  Create();
  settings->SetSensitivity(4.f);
  settings->SetMusic(0.7f);
  EXPECT_EQ(store.GetFloat("sensitivity"), 4.f);
  EXPECT_EQ(store.GetFloat("music"), 0.7f);
  EXPECT_TRUE(world.w.log().errors().empty());
}

TEST_F(GameSettingsTest, ANonFiniteValueIsIgnored) {
  Build();
  Create();
  // 6 and 0.6 differ from the creation values 5 and 0.5, so a fall back to those would be noticed
  // as well as a bad value getting through.
  settings->SetSensitivity(6.f);
  settings->SetMusic(0.6f);
  // NaN makes every ordered comparison false, so a range check does not necessarily catch it; the
  // infinities cover both ends.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    settings->SetSensitivity(bad);
    settings->SetMusic(bad);
    EXPECT_EQ(store.GetFloat("sensitivity"), 6.f);
    EXPECT_EQ(store.GetFloat("music"), 0.6f);
    EXPECT_EQ(input->lookSensitivity, glm::vec2(6.f, 6.f));
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
  }
}

// Creation must fail before its first write: exactly one logged error and a store that is still
// empty.
TEST_F(GameSettingsTest, WithoutItsSlidersCreationIsTheEnginesMissingReferenceError) {
  engine::GameObject& panel = world.Inactive("Settings");
  panel.AddComponent<GameSettings>();
  panel.SetActive(true);
  EXPECT_EQ(world.w.log().errors().size(), 1u);
  EXPECT_EQ(store.size(), 0u);
}

TEST(GameSettingsRestartTest, ANewWorldShowsWhatTheLastOneSet) {
  auto store = engine::SettingsStore::InMemory();
  // The sliders keep their default maximum, so the values set below must fit within it to come
  // back unchanged.
  auto build = [](data_testing::DataWorld& world) -> GameSettings& {
    engine::GameObject& panel = world.Inactive("Settings");
    auto& s = panel.AddComponent<GameSettings>();
    s.sensitivity = &world.Widget("Sensitivity", &panel).AddComponent<engine::Slider>();
    s.music = &world.Widget("Music", &panel).AddComponent<engine::Slider>();
    panel.SetActive(true);
    return s;
  };
  {
    // The inner scope destroys the first world before the second is built; its destructor resets
    // the global quality and volume, which must not happen under a running successor.
    data_testing::DataWorld first{store};
    GameSettings& s = build(first);
    s.SetSensitivity(0.9f);
    s.SetMusic(0.3f);
    first.w.Step();
  }
  data_testing::DataWorld second{store};
  GameSettings& s = build(second);
  EXPECT_FLOAT_EQ(s.sensitivity->value(), 0.9f);
  EXPECT_FLOAT_EQ(s.music->value(), 0.3f);
}

}  // namespace
