// The puzzles as a player meets them, through input only: keys to walk and interact, taps on
// the panels' buttons, and what the screen and the room show.
#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "engine/ui/world_text.h"
#include "game_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace world_test {
namespace {

std::string SceneText() {
  std::ifstream in(std::filesystem::path(VESK_SOURCE_DIR) / "tests/game/world/puzzles_e2e.scene.yaml");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The same room with the keypad whose keys stand on its face in the world.
std::string WorldKeypadSceneText() {
  std::string text = SceneText();
  for (auto [from, to] : {std::pair<std::string, std::string>{"templates/world/keypad.template.yaml",
                                                              "templates/world/keypad_world.template.yaml"},
                          {"path: ./KeyPadCanvas", "path: ./Model/Face"}}) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

class PuzzlesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool world = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).find("World") !=
                       std::string::npos;
    ASSERT_TRUE(w.Load(world ? WorldKeypadSceneText() : SceneText(), "puzzles_e2e.scene.yaml")) << w.failure;
  }

  glm::vec3 PlayerAt() const { return w.Find("/Player")->transform().position(); }
  // Holds `key` until `arrived` holds, then lets go and lets the player stop.
  void WalkUntil(engine::Key key, const std::function<bool()>& arrived) {
    w.input.PressKey(key);
    ASSERT_TRUE(w.StepUntil(arrived, 600)) << "never arrived";
    w.input.ReleaseKey(key);
    w.Step(3);
  }
  void Tap(const std::string& path) {
    const engine::ClickResult r = engine::UiScript(w.world).Click(path);
    ASSERT_TRUE(r) << r.message;
    w.Step();
  }
  // A tap where the middle of a world-space widget shows through the player's camera.
  void TapInWorld(const std::string& path) {
    engine::GameObject* o = w.Find(path);
    ASSERT_NE(o, nullptr) << path;
    const auto& corners = static_cast<engine::RectTransform&>(o->transform()).GetWorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(centre);
    ASSERT_GT(s.z, 0.f) << path << " is behind the camera";
    w.input.Tap({s.x, s.y});
    w.Step();
  }
  void PressInteract() {
    w.input.TapKey(engine::Key::E);
    w.Step(2);
  }

  GameWorld w;
};

TEST_F(PuzzlesEndToEnd, KeypadCodeFromTheClueOpensTheDoorAndTheDialPadIsRepeated) {
  // Up to the keypad; its model lights the crosshair.
  WalkUntil(engine::Key::W, [&] { return PlayerAt().z >= 1.2f; });
  EXPECT_TRUE(w.Find("/Crosshair/Highlighted")) << "a keypad under the crosshair";
  EXPECT_FALSE(w.Find("/Crosshair/Normal"));

  PressInteract();
  ASSERT_TRUE(w.Find("/Keypad/KeyPadCanvas/KeyPadUI")) << "the panel is open";
  EXPECT_FALSE(w.Find("/TouchControls")) << "the touch controls hide";

  // The code as the clue on the wall shows it.
  const std::string code = w.Find("/Keypad/Clue")->GetComponent<engine::WorldText>()->text();
  ASSERT_EQ(code.size(), 4u) << code;

  // A wrong code first: refused in full, then the right one.
  const char wrong = code[0] == '9' ? '8' : static_cast<char>(code[0] + 1);
  Tap(std::string("/Keypad/KeyPadCanvas/KeyPadUI/Key") + wrong);
  Tap("/Keypad/KeyPadCanvas/KeyPadUI/Enter");
  EXPECT_EQ(w.Find("/Keypad/KeyPadCanvas/KeyPadUI/Entry")->GetComponent<engine::InputField>()->text(), "Invalid Code");
  for (char d : code) Tap(std::string("/Keypad/KeyPadCanvas/KeyPadUI/Key") + d);
  EXPECT_EQ(w.Find("/Keypad/KeyPadCanvas/KeyPadUI/Entry")->GetComponent<engine::InputField>()->text(), code);
  Tap("/Keypad/KeyPadCanvas/KeyPadUI/Enter");

  EXPECT_FALSE(w.Find("/Keypad/KeyPadCanvas/KeyPadUI")) << "the panel closed";
  EXPECT_TRUE(w.Find("/TouchControls")) << "the touch controls are back";
  engine::GameObject* door = w.Find("/Door");
  ASSERT_NE(door, nullptr);
  w.Step(75);  // the swing takes a second
  EXPECT_NEAR(door->FindChild("Leaf")->transform().localEulerAngles().y, 270.f, 0.5f) << "the door stands open";
  EXPECT_FALSE(door->GetComponent<engine::Animator>()->GetBool("isClosed"));

  // Across to the dial pad's lock; interacting opens the pad and its playback starts.
  WalkUntil(engine::Key::D, [&] { return PlayerAt().x >= 2.9f; });
  ASSERT_NEAR(PlayerAt().x, 3.f, 0.2f);
  EXPECT_TRUE(w.Find("/Crosshair/Normal")) << "away from the solved keypad; the lock is no keypad";
  EXPECT_FALSE(w.Find("/Crosshair/Highlighted"));
  PressInteract();
  const std::string row = "/DialPad/PadCanvas/Panel/Row/Dial";
  ASSERT_TRUE(w.Find(row + "0")) << "the pad is open";

  std::vector<engine::Animator*> lights;
  std::vector<engine::Button*> buttons;
  for (int d = 0; d < 9; ++d) {
    engine::GameObject* b = w.Find(row + std::to_string(d));
    lights.push_back(b->GetComponent<engine::Animator>());
    buttons.push_back(b->GetComponent<engine::Button>());
  }
  engine::GameObject* reward = nullptr;
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    // Watch the buttons light up one after another until the pad takes presses again.
    std::vector<int> seen;
    // A button still lit by the last press is no note of the playback.
    std::vector<bool> lit;
    for (auto* l : lights) lit.push_back(l->currentStateName() == "ButtonPress");
    bool playing = false;
    const bool done = w.StepUntil([&] {
      const bool ready = buttons[0]->interactable();
      if (!ready) playing = true;
      for (int d = 0; d < 9; ++d) {
        const bool on = lights[static_cast<std::size_t>(d)]->currentStateName() == "ButtonPress";
        if (on && !lit[static_cast<std::size_t>(d)] && playing) seen.push_back(d);
        lit[static_cast<std::size_t>(d)] = on;
      }
      return playing && ready;
    });
    ASSERT_TRUE(done) << "the playback never ended";
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(round)) << "one more note each round";
    EXPECT_EQ(w.Find("/DialPad/PadCanvas/Panel/Display")->GetComponent<engine::Text>()->text(), "SEQUENCE ");
    for (int d : seen) Tap(row + std::to_string(d));
    reward = w.Find("/Reward");
    if (round < 5) {
      EXPECT_EQ(reward, nullptr) << "not yet";
    }
  }
  ASSERT_NE(reward, nullptr) << "the success hook raised";
  EXPECT_EQ(w.Find("/DialPad/PadCanvas/Panel/Display")->GetComponent<engine::Text>()->text(), "SUCCESS");
  w.Step(90);
  EXPECT_FALSE(w.Find("/DialPad/PadCanvas")) << "the lock put the pad away";
  EXPECT_TRUE(w.Find("/TouchControls"));
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The keypad whose keys are on its face: the same code from the clue, pressed in the world.
TEST_F(PuzzlesEndToEnd, WorldKeypadKeysArePressedThroughTheCamera) {
  WalkUntil(engine::Key::W, [&] { return PlayerAt().z >= 1.2f; });
  EXPECT_TRUE(w.Find("/Crosshair/Highlighted"));
  const std::string keys = "/Keypad/Model/Face/Keys/Key";
  EXPECT_FALSE(w.Find(keys + "1")) << "asleep until opened";
  PressInteract();
  ASSERT_TRUE(w.Find(keys + "1")) << "the keys woke";
  EXPECT_FALSE(w.Find("/TouchControls"));
  const std::string code = w.Find("/Keypad/Clue")->GetComponent<engine::WorldText>()->text();
  ASSERT_EQ(code.size(), 4u) << code;
  auto* entry = w.Find("/Keypad/Model/Face/Entry")->GetComponent<engine::InputField>();
  for (char d : code) TapInWorld(keys + d);
  EXPECT_EQ(entry->text(), code);
  TapInWorld("/Keypad/Model/Face/Keys/Enter");
  EXPECT_FALSE(w.Find(keys + "1")) << "closed on success";
  EXPECT_TRUE(w.Find("/TouchControls"));
  w.Step(75);
  EXPECT_NEAR(w.Find("/Door/Leaf")->transform().localEulerAngles().y, 270.f, 0.5f) << "the door stands open";
  EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

}  // namespace
}  // namespace world_test
