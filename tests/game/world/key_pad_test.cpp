#include "engine/audio/audio_source.h"
#include "engine/input/input_script.h"
#include "engine/math/rotations.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/world_text.h"
#include "game/world/canvas_interact.h"
#include "game/world/key_controller.h"
#include "game/world/key_pad.h"
#include "game/world/key_pad_controller.h"
#include "game/world/key_pad_ray.h"
#include "game/world/valid_code_projector.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace world_test {
namespace {

using vesk::KeyPadController;

// A keypad model tagged "KeyPad", its panel (entry field, controller, button handlers, audio), the
// panel switcher and a clue projector; `configure` runs before the first frame.
struct KeypadRig {
  explicit KeypadRig(const std::function<void(KeyPadController&)>& configure = {}) {
    controls = &f.PanelTargets();
    model = &f.w.Make("Keypad");
    model->SetTag("KeyPad");
    keyPad = &model->AddComponent<vesk::KeyPad>();
    // The controller stays active beside the panel it hides, so its first frame (the code)
    // comes at the start of play, not at the first opening.
    engine::GameObject& canvas = f.Ui("KeypadCanvas", nullptr);
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    panel = &f.Ui("Panel", &canvas);
    panel->SetActive(false);
    keyPad->KeyPadUI = panel;
    entry = &f.Ui("Entry", panel).AddComponent<engine::InputField>();
    audio = &canvas.AddComponent<engine::AudioSource>();
    audio->playOnEnable = false;
    controller = &canvas.AddComponent<KeyPadController>();
    keys = &canvas.AddComponent<vesk::KeyController>();
    keys->keyPad = keyPad;
    controller->codeText = entry;
    controller->KeyPad = keyPad;
    controller->keypadModel = model;
    controller->beep = &f.Clip("beep");
    controller->denied = &f.Clip("denied");
    controller->validCode = "1234";
    controller->onSuccessEvent.AddListener([this] { ++successes; });
    engine::GameObject& clue = f.Inactive("Clue");
    clueText = &clue.AddComponent<engine::WorldText>();
    projector = &clue.AddComponent<vesk::ValidCodeProjector>();
    projector->textMesh = clueText;
    projector->keyPadController = controller;
    if (configure) configure(*controller);
    // The clue is enabled before the keypad's first frame, as at level start.
    clue.SetActive(true);
    canvas.SetActive(true);
  }

  // The panel opens as the world interaction does; its first frame runs.
  void Open() {
    keyPad->ShowKeypadUI(true);
    f.w.Step();
  }
  // Digits, 'E' enter, 'C' clear, 'X' close.
  void Type(const std::string& keys_) {
    for (char k : keys_) {
      if (k == 'E') keys->KeyPressEnt();
      else if (k == 'C') keys->KeyPressClr();
      else if (k == 'X') keys->KeyPressClose();
      else keys->KeyPressNum(k - '0');
    }
  }

  WorldFixture f;
  engine::GameObject* controls = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* panel = nullptr;
  vesk::KeyPad* keyPad = nullptr;
  engine::InputField* entry = nullptr;
  engine::AudioSource* audio = nullptr;
  KeyPadController* controller = nullptr;
  vesk::KeyController* keys = nullptr;
  engine::WorldText* clueText = nullptr;
  vesk::ValidCodeProjector* projector = nullptr;
  int successes = 0;
};

TEST(KeyPadTest, GeneratedCodesAreDigitsOfTheConfiguredLength) {
  for (auto [limit, length] : {std::pair{4, 4u}, {1, 1u}, {6, 6u}, {0, 0u}, {-3, 0u}}) {
    SCOPED_TRACE(limit);
    KeypadRig rig([&](KeyPadController& c) {
      c.autoGenerate = true;
      c.characterLim = limit;
    });
    rig.f.w.Step();
    const std::string code = rig.controller->GetValidCode();
    EXPECT_EQ(code.size(), length);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    EXPECT_EQ(rig.clueText->text(), code) << "a projector enabled before the first frame shows it too";
  }
  // Over many draws every digit turns up, in the first place too.
  KeypadRig rig([](KeyPadController& c) { c.characterLim = 4; });
  std::string firsts;
  std::string all;
  for (int i = 0; i < 300; ++i) {
    rig.controller->GenerateCode();
    firsts += rig.controller->validCode.front();
    all += rig.controller->validCode;
  }
  for (char d = '0'; d <= '9'; ++d) {
    EXPECT_NE(firsts.find(d), std::string::npos) << "leading " << d;
    EXPECT_NE(all.find(d), std::string::npos) << d;
  }
}

// The entry through the panel's buttons against the code "1234".
TEST(KeyPadTest, EntryTakesDigitsUpToTheLimitAndJudgesOnEnter) {
  struct Case {
    const char* keys;
    const char* shown;
    int digits;
    int successes;
    int sounds;  // beeps and denials
  };
  const Case cases[] = {
      {"12345", "1234", 4, 0, 5},                  // the fifth digit only beeps
      {"12C5678", "5678", 4, 0, 7},                // clear frees all four places
      {"99E", "Invalid Code", 2, 0, 3},            // shown whole; the count is kept
      {"99999E", "Invalid Code", 4, 0, 6},
      {"99E7", "7", 1, 0, 4},                      // the next digit starts afresh
      {"99EC", "", 0, 0, 4},
      {"99EE", "Invalid Code", 2, 0, 4},
      {"99E1234E", "1234", 4, 1, 7},               // wrong, then right
      {"1234E", "1234", 4, 1, 4},
      {"1234EE", "1234", 4, 2, 4},                 // once per enter press
      {"E", "Invalid Code", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KeypadRig rig;
    rig.Open();
    rig.Type(c.keys);
    EXPECT_EQ(rig.entry->text(), c.shown);
    EXPECT_EQ(rig.controller->digitCount(), c.digits);
    EXPECT_EQ(rig.successes, c.successes);
    EXPECT_EQ(rig.audio->voiceCount(), c.sounds);
    EXPECT_EQ(rig.entry->characterLimit(), 0) << "the field's own limit is untouched";
  }
}

TEST(KeyPadTest, AnEmptyCodeMatchesAnEmptyEntry) {
  KeypadRig rig([](KeyPadController& c) { c.validCode.clear(); });
  rig.Open();
  rig.Type("E");
  EXPECT_EQ(rig.successes, 1);
}

// Opening hands control to the panel; the right code hands it back and spends the keypad.
TEST(KeyPadTest, OpeningAndSuccessSwitchControlsPlayerAndTag) {
  KeypadRig rig;
  rig.Open();
  EXPECT_TRUE(rig.panel->activeSelf());
  EXPECT_FALSE(rig.controls->activeSelf());
  EXPECT_FALSE(rig.f.interaction->playerEnabled());
  rig.Type("1234E");
  EXPECT_EQ(rig.successes, 1);
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_TRUE(rig.controls->activeSelf());
  EXPECT_TRUE(rig.f.interaction->playerEnabled());
  EXPECT_EQ(rig.model->tag(), "Untagged");

  // Closing without a code does the same switch, without success.
  rig.model->SetTag("KeyPad");
  rig.Open();
  rig.Type("12X");
  EXPECT_FALSE(rig.panel->activeSelf());
  EXPECT_TRUE(rig.controls->activeSelf());
  EXPECT_TRUE(rig.f.interaction->playerEnabled());
  EXPECT_EQ(rig.successes, 1);
  EXPECT_TRUE(rig.f.w.log().errors().empty()) << rig.f.w.log().errors().front();
}

// The aiming ray from a camera at the origin looking along +Z.
TEST(KeyPadTest, TheRayHighlightsOnlyKeypadsWithinItsLength) {
  struct Case {
    const char* name;
    const char* tag;
    float distance;     // 0: nothing in front
    int expectNormal;   // crosshair states after the frame: 1 on, 0 off, -1 as they were
    bool opens;         // the "e" key opens the keypad's canvas
  };
  const Case cases[] = {
      {"a keypad in reach", "KeyPad", 5.f, 0, true},
      {"a keypad at the very end", "KeyPad", 9.5f, 0, true},
      {"a keypad too far", "KeyPad", 11.f, 1, false},
      {"something else in reach", "Untagged", 5.f, -1, false},
      {"nothing", "", 0.f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture f;
    f.PanelTargets();
    engine::GameObject& eye = f.w.Make("Eye");
    engine::GameObject& normal = f.w.Make("CrosshairN");
    engine::GameObject& high = f.w.Make("CrosshairH");
    // Both on, so "left as they were" is visible.
    auto& ray = eye.AddComponent<vesk::KeyPadRay>();
    ray.crosshairN = &normal;
    ray.crosshairH = &high;
    engine::GameObject& canvasObject = f.Ui("KeypadCanvas", nullptr);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetEnabled(false);
    if (c.distance > 0.f) {
      engine::GameObject& box = f.w.Make("Box");
      box.SetTag(c.tag);
      box.transform().SetPosition({0, 0, c.distance + 0.5f});
      box.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.f));
      box.AddComponent<vesk::CanvasInteract>().keyPadCanvas = &canvas;
    }
    f.w.Step();
    EXPECT_EQ(normal.activeSelf(), c.expectNormal != 0);
    EXPECT_EQ(high.activeSelf(), c.expectNormal != 1);
    engine::InputScript(f.w.world()).TapKey(engine::Key::E);
    f.w.Step();
    EXPECT_EQ(canvas.enabled(), c.opens);
    EXPECT_EQ(f.interaction->playerEnabled(), !c.opens);
    if (c.opens) {
      EXPECT_EQ(ray.rayCastedObj.get(), f.w->Find("Box"));
      ray.DisableUI();
      EXPECT_FALSE(canvas.enabled());
      ray.EnablePlayer();
      EXPECT_TRUE(f.interaction->playerEnabled());
    }
  }
}

// After success the same model no longer highlights the crosshair.
TEST(KeyPadTest, ASolvedKeypadNoLongerHighlights) {
  KeypadRig rig;
  engine::GameObject& eye = rig.f.w.Make("Eye");
  engine::GameObject& normal = rig.f.w.Make("CrosshairN");
  engine::GameObject& high = rig.f.w.Make("CrosshairH");
  auto& ray = eye.AddComponent<vesk::KeyPadRay>();
  ray.crosshairN = &normal;
  ray.crosshairH = &high;
  rig.model->transform().SetPosition({0, 0, 3});
  rig.model->AddComponent<engine::BoxCollider>().SetSize(glm::vec3(1.f));
  rig.f.w.Step();
  ASSERT_TRUE(high.activeSelf());
  ASSERT_FALSE(normal.activeSelf());
  rig.Open();
  rig.Type("1234E");
  // Looking away and back: the untagged model leaves the crosshair as the miss set it.
  eye.transform().SetRotation(engine::Rotations::Euler(0, 180, 0));
  rig.f.w.Step();
  eye.transform().SetRotation(engine::Rotations::identity);
  rig.f.w.Step();
  EXPECT_TRUE(normal.activeSelf());
  EXPECT_FALSE(high.activeSelf());
}

}  // namespace
}  // namespace world_test
