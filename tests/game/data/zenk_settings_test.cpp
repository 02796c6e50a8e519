/*
 * Checks how ZenkSettings moves five settings between its public fields, the store, the engine and
 * the panel's controls. Activating the component loads stored entries over the fields and applies
 * the result to quality, shadows and volume. The Use, Set, Increase and Decrease operations change
 * fields and the panel, and SaveSettingsData is the step that writes the store and applies the
 * fields again. SyncUI goes the other way, from fields to toggles and indicators. The fixture
 * builds the panel inactive, so a test can prepare entries and fields first and then call
 * Create().
 */
#include "game/data/zenk_settings.h"

#include "data_world.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/toggle.h"
#include "game/data/zenk_keys.h"
#include "game/data/zenk_player_prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using engine::QualitySettings;
using engine::ShadowQuality;
using ZENKTOOLS::DataManagement::ZenkKeys;
using ZENKTOOLS::DataManagement::ZenkPlayerPrefs;
using ZENKTOOLS::DataManagement::ZenkSettings;

// A settings panel: three toggles whose hooks call the settings' Use operations (as a scene binds
// them), and two containers of three indicators each.
class ZenkSettingsTest : public ::testing::Test {
 protected:
  // Building in the constructor body matters: by then the store, the world and the null
  // initialisers of the pointers below have all run, so nothing overwrites what Build() assigns.
  ZenkSettingsTest() { Build(); }

  void Build() {
    auto& w = world.w;
    // Stays inactive through Build(), which holds back loading until Create(). Tests rely on this
    // gap to set fields and entries that loading must then keep or replace.
    engine::GameObject& panel = world.Inactive("Settings");
    settings = &panel.AddComponent<ZenkSettings>();
    sound = &world.Widget("Sound", &panel).AddComponent<engine::Toggle>();
    music = &world.Widget("Music", &panel).AddComponent<engine::Toggle>();
    shadows = &world.Widget("Shadows", &panel).AddComponent<engine::Toggle>();
    graphics = &w.Make("Graphics", &panel);
    controls = &w.Make("Controls", &panel);
    // Three indicators match the levels 0 to 2, and child order is the level: child 1 stands for
    // level 1.
    for (int i = 0; i < 3; ++i) {
      w.Make("Graphics" + std::to_string(i), graphics);
      w.Make("Controls" + std::to_string(i), controls);
    }
    settings->soundToggle = sound;
    settings->musicToggle = music;
    settings->shadowToggle = shadows;
    settings->graphicsSettings = graphics;
    settings->controlSettings = controls;
    // The hooks close the loop from control to field: a changed toggle calls a Use operation,
    // which may in turn change another toggle. They read the settings pointer through the fixture
    // at the time of the call.
    sound->onValueChanged.AddListener([this](bool on) { settings->UseSound(on); });
    music->onValueChanged.AddListener([this](bool on) { settings->UseMusic(on); });
    shadows->onValueChanged.AddListener([this](bool on) { settings->UseShadows(on); });
  }
  // Activation triggers loading and applying, so everything that should affect the load has to be
  // in place before this call.
  void Create() { settings->gameObject().SetActive(true); }

  // Gives one flag per child in child order. It reads each child's own active flag, so the state
  // of the parents plays no part.
  static std::vector<bool> Shown(const engine::GameObject& container) {
    std::vector<bool> out;
    for (std::size_t i = 0; i < container.childCount(); ++i) out.push_back(container.GetChild(i)->activeSelf());
    return out;
  }
  // Something the settings would have to overwrite, so that applying them shows.
  static void DisturbEngine() {
    (void)QualitySettings::SetQualityLevel(0);
    // None of the three values is one that loading applies by default (level 2, All, volume 1), so
    // a skipped apply shows up. The quality and audio calls are static, so they need no world.
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
    engine::AudioListener::SetVolume(0.3f);
  }

  engine::SettingsStore store = engine::SettingsStore::InMemory();
  data_testing::DataWorld world{store};
  ZenkSettings* settings = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Toggle* music = nullptr;
  engine::Toggle* shadows = nullptr;
  engine::GameObject* graphics = nullptr;
  engine::GameObject* controls = nullptr;
};

// The expected values are the component's own field defaults. They reach the engine on a first
// start, but loading must not write them back, or the store would no longer be empty.
TEST_F(ZenkSettingsTest, AFreshInstallationAppliesTheDefaultsAndStoresNothing) {
  DisturbEngine();
  Create();
  EXPECT_EQ(settings->graphicsLevel, 2);
  EXPECT_TRUE(settings->enableShadows);
  EXPECT_EQ(settings->controlsType, 0);
  EXPECT_TRUE(settings->enableMusic);
  EXPECT_TRUE(settings->enableSound);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_EQ(store.size(), 0u);
  EXPECT_TRUE(world.w.log().errors().empty());
}

TEST_F(ZenkSettingsTest, LoadingTakesEachStoredEntryAndKeepsTheFieldOfEachMissingOne) {
  ZenkPlayerPrefs::SaveBool(false, ZenkKeys::ENABLE_SHADOWS_KEY);
  ZenkPlayerPrefs::SaveInt(1, ZenkKeys::CONTROLS_TYPE_KEY);
  store.SetInt("bOOluseSOunDbOOl", 2);  // any non-zero int is true
  // Preset to the opposite of the stored flag, so the true expected below can come only from the
  // entry.
  settings->enableSound = false;
  settings->graphicsLevel = 1;  // no stored level: kept
  settings->enableMusic = false;  // no stored flag: kept
  DisturbEngine();
  Create();
  // Shadows, controls and sound come from the store, level and music from the fields set above.
  // Volume 1 follows from sound being on, although music is off.
  EXPECT_FALSE(settings->enableShadows);
  EXPECT_EQ(settings->graphicsLevel, 1);
  EXPECT_EQ(settings->controlsType, 1);
  EXPECT_TRUE(settings->enableSound);
  EXPECT_FALSE(settings->enableMusic);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

// Converted to the expected type, these entries would mute the sound and select level 0. The
// defaults must stand instead.
TEST_F(ZenkSettingsTest, AnEntryOfAnotherTypeUnderASettingsKeyIsIgnored) {
  store.SetFloat("bOOluseSOunDbOOl", 0.f);
  store.SetString("InTEgeRgraphicsLEveLInTEgeR", "0");
  Create();
  EXPECT_TRUE(settings->enableSound);
  EXPECT_EQ(settings->graphicsLevel, 2);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

// Loading copies 7 and -3 as they are. SyncUI is what brings the fields into 0 to 2, turning 7
// into 2 and -3 into 0, and then lights the matching indicators.
TEST_F(ZenkSettingsTest, AStoredLevelOutOfRangeIsTakenUnclampedAndClampedOnlyWhenShown) {
  ZenkPlayerPrefs::SaveInt(7, ZenkKeys::GRAPHICS_LEVEL_KEY);
  ZenkPlayerPrefs::SaveInt(-3, ZenkKeys::CONTROLS_TYPE_KEY);
  (void)QualitySettings::SetQualityLevel(1);
  Create();
  EXPECT_EQ(settings->graphicsLevel, 7);
  EXPECT_EQ(settings->controlsType, -3);
  // The engine refuses the level (and logs it); the quality stays where it was.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_GE(world.w.log().CountContaining({"SetQualityLevel(7)"}), 1);
  settings->SyncUI();
  EXPECT_EQ(settings->graphicsLevel, 2);
  EXPECT_EQ(settings->controlsType, 0);
  EXPECT_EQ(Shown(*graphics), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Shown(*controls), (std::vector<bool>{true, false, false}));
}

TEST_F(ZenkSettingsTest, SavingWritesEverySettingThenApplies) {
  // Create() comes before the changes because loading applies at that point; the later engine
  // checks then prove that saving applies too.
  Create();
  settings->UseShadows(false);
  settings->SetGraphicsLevel(0);
  settings->SetControlsType(2);
  settings->UseSound(false);
  settings->UseMusic(false);
  settings->SaveSettingsData();
  // One entry for each of the five settings, and no extra one from the individual changes before
  // the save.
  EXPECT_EQ(store.size(), 5u);
  EXPECT_EQ(store.GetInt("bOOluseSHadOWSbOOl", -1), 0);
  EXPECT_EQ(store.GetInt("InTEgeRgraphicsLEveLInTEgeR", -1), 0);
  EXPECT_EQ(store.GetInt("InTEgeRcontrolsTypeInTEgeR", -1), 2);
  EXPECT_EQ(store.GetInt("bOOluseSOunDbOOl", -1), 0);
  EXPECT_EQ(store.GetInt("bOOlusEMUsIcbOOl", -1), 0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
}

TEST_F(ZenkSettingsTest, ChangesReachNeitherEngineNorStoreUntilSavedAndReEnablingRestoresTheStored) {
  ZenkPlayerPrefs::SaveBool(true, ZenkKeys::ENABLE_SHADOWS_KEY);
  Create();
  settings->UseShadows(false);
  // One step up from the default level 2 wraps to 0, which is the unsaved value expected at the
  // end of this test.
  settings->IncreaseGraphicsLevel(1);
  settings->UseSound(false);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_EQ(store.size(), 1u);

  // Switching the component off and on loads again. Shadows have an entry, so the stored true
  // replaces the unsaved false; level and sound have none and keep their changed fields.
  settings->SetEnabled(false);
  settings->SetEnabled(true);
  EXPECT_TRUE(settings->enableShadows);  // stored
  EXPECT_EQ(settings->graphicsLevel, 0);  // nothing stored: the unsaved change stays
  EXPECT_FALSE(settings->enableSound);
}

TEST_F(ZenkSettingsTest, SyncUIShowsTheSettingsOnTheControls) {
  // The first three columns are the settings, the other four the expected controls. In the second
  // row music is set but sound is off, so the music toggle is off and locked while enableMusic
  // stays true.
  const struct {
    bool sound, music, shadow;
    bool soundOn, musicOn, musicInteractable, shadowOn;
  } cases[] = {
      {true, true, true, true, true, true, true},
      {false, true, true, false, false, false, true},  // hides a music toggle that was on
      {true, false, false, true, false, true, false},
      {false, false, false, false, false, false, false},
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sound << c.music << c.shadow);
    // Written straight to the fields, not through the Use operations, so the controls can change
    // only when SyncUI runs.
    settings->enableSound = c.sound;
    settings->enableMusic = c.music;
    settings->enableShadows = c.shadow;
    settings->graphicsLevel = 1;
    settings->controlsType = 2;
    settings->SyncUI();
    EXPECT_EQ(sound->isOn(), c.soundOn);
    EXPECT_EQ(music->isOn(), c.musicOn);
    EXPECT_EQ(music->interactable(), c.musicInteractable);
    EXPECT_EQ(shadows->isOn(), c.shadowOn);
    // Showing a setting never changes one, even though the toggles' hooks set them.
    EXPECT_EQ(settings->enableSound, c.sound);
    EXPECT_EQ(settings->enableMusic, c.music);
    EXPECT_EQ(settings->enableShadows, c.shadow);
    EXPECT_EQ(Shown(*graphics), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(*controls), (std::vector<bool>{false, false, true}));
  }
}

TEST_F(ZenkSettingsTest, TurningSoundOffHidesMusicWithoutForgettingIt) {
  Create();
  settings->SyncUI();
  sound->SetIsOn(false);  // the player's click, through the toggle's hook
  EXPECT_FALSE(settings->enableSound);
  EXPECT_FALSE(music->isOn());
  EXPECT_FALSE(music->interactable());
  // The music toggle was switched off by the program, and its hook calls UseMusic. The field must
  // still come through unchanged, since it decides what the toggle shows once sound returns.
  EXPECT_TRUE(settings->enableMusic);
  sound->SetIsOn(true);
  EXPECT_TRUE(music->isOn());
  EXPECT_TRUE(music->interactable());

  music->SetIsOn(false);
  EXPECT_FALSE(settings->enableMusic);
  // Called directly this time, without the sound toggle, and the music toggle must follow just the
  // same.
  settings->UseSound(false);
  settings->UseSound(true);
  EXPECT_FALSE(music->isOn());  // music stays off when it was off
  EXPECT_TRUE(music->interactable());
}

TEST_F(ZenkSettingsTest, SettingALevelClampsItAndShowsOnlyItsIndicator) {
  // Clamping, in contrast to stepping: asking for 3 gives 2 here, while one step up from 2 gives
  // 0.
  const struct {
    int asked, level;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 0}, {INT_MAX, 2}, {INT_MIN, 0}};
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    settings->SetGraphicsLevel(c.asked);
    settings->SetControlsType(c.asked);
    EXPECT_EQ(settings->graphicsLevel, c.level);
    EXPECT_EQ(settings->controlsType, c.level);
    std::vector<bool> only(3, false);
    only[static_cast<std::size_t>(c.level)] = true;
    EXPECT_EQ(Shown(*graphics), only);
    EXPECT_EQ(Shown(*controls), only);
  }
}

TEST_F(ZenkSettingsTest, SteppingWrapsAtTheEndsInsteadOfTakingARemainder) {
  enum Op { Up, Down };
  // A step past the top lands on 0 and one past the bottom on 2, however far it overshoots: 2 up 2
  // is 4, which is over 2 and so becomes 0, where 4 % 3 would be 1. The limit rows need arithmetic
  // wider than int, as 2 + INT_MAX does not fit. 7 down 6 is 1, already in range, so it does not
  // wrap.
  const struct {
    int from;
    Op op;
    int by;
    int to;
  } cases[] = {
      {0, Up, 1, 1},        {2, Up, 1, 0},        {2, Up, 2, 0},  // a remainder would give 1
      {1, Up, 2, 0},        {0, Down, 1, 2},      {1, Down, 2, 2},
      {2, Down, 1, 1},      {1, Up, 0, 1},        {2, Down, -1, 0},  // a negative step goes the other way
      {2, Up, INT_MAX, 0},  {0, Down, INT_MAX, 2}, {1, Down, INT_MIN, 0},
      {0, Up, INT_MIN, 2},  {7, Up, 1, 0},        {7, Down, 6, 1},  // from an unclamped stored level
  };
  Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << (c.op == Up ? " up " : " down ") << c.by);
    // Assigned directly because SetGraphicsLevel would clamp the starting value 7 to 2.
    settings->graphicsLevel = c.from;
    settings->controlsType = c.from;
    if (c.op == Up) {
      settings->IncreaseGraphicsLevel(c.by);
      settings->IncreaseControlType(c.by);
    } else {
      settings->DecreaseGraphicsLevel(c.by);
      settings->DecreaseControlType(c.by);
    }
    EXPECT_EQ(settings->graphicsLevel, c.to);
    EXPECT_EQ(settings->controlsType, c.to);
    std::vector<bool> only(3, false);
    only[static_cast<std::size_t>(c.to)] = true;
    EXPECT_EQ(Shown(*graphics), only);
    EXPECT_EQ(Shown(*controls), only);
  }
  EXPECT_EQ(store.size(), 0u);
}

// One step at a time from 0 visits every level, in order, before it wraps to 0 again (and down
// likewise), each shown by its own indicator.
TEST_F(ZenkSettingsTest, SteppingOneAtATimeVisitsEveryLevelBeforeWrapping) {
  Create();
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "up" : "down");
    settings->SetGraphicsLevel(0);
    settings->SetControlsType(0);
    std::vector<int> graphicsLevels, controlTypes;
    // Takes kMaxLevel + 1 steps, exactly one full round. From 0 the upward run is 1, 2, 0 and the
    // downward run, which wraps at once, is 2, 1, 0.
    for (int i = 0; i <= ZenkSettings::kMaxLevel; ++i) {
      if (up) {
        settings->IncreaseGraphicsLevel(1);
        settings->IncreaseControlType(1);
      } else {
        settings->DecreaseGraphicsLevel(1);
        settings->DecreaseControlType(1);
      }
      graphicsLevels.push_back(settings->graphicsLevel);
      controlTypes.push_back(settings->controlsType);
      std::vector<bool> only(3, false);
      only[static_cast<std::size_t>(settings->graphicsLevel)] = true;
      EXPECT_EQ(Shown(*graphics), only);
      EXPECT_EQ(Shown(*controls), only);
    }
    const std::vector<int> expected = up ? std::vector<int>{1, 2, 0} : std::vector<int>{2, 1, 0};
    EXPECT_EQ(graphicsLevels, expected);
    EXPECT_EQ(controlTypes, expected);
  }
}

TEST_F(ZenkSettingsTest, AContainerWithFewerIndicatorsShowsWhatItHas) {
  Create();
  engine::Destroy(*graphics->GetChild(2));
  // The destroyed indicator has to be out of the container before the level is set, so a frame
  // runs in between.
  world.w.Step();
  settings->SetGraphicsLevel(2);
  // The level is not limited by the number of indicators: 2 is kept, and the two remaining ones
  // are both switched off.
  EXPECT_EQ(settings->graphicsLevel, 2);
  EXPECT_EQ(Shown(*graphics), (std::vector<bool>{false, false}));
}

TEST(ZenkSettingsRestartTest, ANewWorldLoadsAndAppliesWhatTheLastOneSaved) {
  auto store = engine::SettingsStore::InMemory();
  // The object is active from the start, so loading happens while the component is added and the
  // fields can be checked without a step. No toggles or containers are assigned, so loading and
  // saving must work without them.
  auto makeSettings = [](data_testing::DataWorld& world) -> ZenkSettings& {
    return world.w.Make("Settings").AddComponent<ZenkSettings>();
  };
  {
    data_testing::DataWorld first{store};
    ZenkSettings& s = makeSettings(first);
    // Each value differs from the field default, so the second world cannot pass by falling back
    // to defaults.
    s.graphicsLevel = 1;
    s.enableShadows = false;
    s.enableSound = false;
    s.SaveSettingsData();
    first.w.Step();
  }
  data_testing::DataWorld second{store};
  ZenkSettings& s = makeSettings(second);
  EXPECT_EQ(s.graphicsLevel, 1);
  EXPECT_FALSE(s.enableShadows);
  EXPECT_FALSE(s.enableSound);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
}

}  // namespace
