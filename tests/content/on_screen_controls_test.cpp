// The gameplay scene played with fingers alone, as on a phone: the controls lie where they are
// drawn, the stick walks, the look pad turns, Use opens the library door, and the pause button
// and Escape both open the pause menu, whose Resume gives the game back.
#include "content_world.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_script.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_script.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/kit_core.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace content_test {
namespace {

constexpr int kGameplay = 1;
// The down, move and up calls of a gesture pass this same id, so they describe one finger rather
// than several.
constexpr int kFinger = 3;

// An axis-aligned rectangle in screen pixels. A box from (60, 60) to (320, 320) has its centre at
// (190, 190), which is where the move stick is expected.
struct Box {
  glm::vec2 min, max;
  [[nodiscard]] glm::vec2 centre() const { return (min + max) * 0.5f; }
};

class OnScreenControls : public ::testing::Test {
 protected:
  // Skips the opening cutscene and waits a few frames before looking up the player, so the tests
  // start with control handed over. A failed assertion here keeps the test body from running with
  // null pointers.
  void SetUp() override {
    ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
    w.Step(20);
    const engine::ClickResult skip = engine::UiScript(w.world).Click("/Canvas/Cutscene/Sequence/SkipButton");
    ASSERT_TRUE(skip) << skip.message;
    w.Step(5);
    player = fpkit::KitCore::Instance()->player();
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<fpkit::FirstPersonController>();
    ASSERT_NE(controller, nullptr);
  }
  // Screen pixels (bottom-left origin) of a UI object.
  Box ScreenBox(const std::string& path) {
    engine::GameObject* go = w.Find(path);
    EXPECT_NE(go, nullptr) << path;
    // EXPECT_NE records the failure but does not return, so this guard prevents a null dereference
    // below.
    if (!go) return {};
    // The cast is unchecked: the path must name an object whose transform is a RectTransform.
    const auto& c = static_cast<engine::RectTransform&>(go->transform()).GetWorldCorners();
    // Seeded from a real corner. Starting at zero would stretch the box to the screen's origin.
    Box b{glm::vec2(c[0]), glm::vec2(c[0])};
    for (const glm::vec3& p : c) {
      b.min = glm::min(b.min, glm::vec2(p));
      b.max = glm::max(b.max, glm::vec2(p));
    }
    return b;
  }
  // The finger stays down for two frames, so the press is processed before the release, and two
  // more frames let the tap take effect.
  void TapAt(glm::vec2 at) {
    input.TouchDown(kFinger, at);
    w.Step(2);
    input.TouchUp(kFinger, at);
    w.Step(2);
  }
  // Needs both signs at once: the menu showing and game time stopped. A menu that is not found
  // counts as not paused.
  bool Paused() {
    engine::GameObject* panel = w.Find("/Canvas/PauseMenu");
    return panel && panel->activeInHierarchy() && engine::Time::timeScale() == 0.f;
  }

  ContentWorld w;
  // Built from w.world, so it must stay declared after w.
  engine::InputScript input{w.world};
  engine::GameObject* player = nullptr;
  fpkit::FirstPersonController* controller = nullptr;
};

TEST_F(OnScreenControls, EachControlLiesOnTheScreenWhereItIsPlaced) {
  struct Expect {
    const char* path;
    glm::vec2 centre;  // pixels, bottom-left origin, on the 1280 x 720 screen
    glm::vec2 size;
  };
  // The look pad spans x from 576 to 1280 over the full height, clear of the stick, which ends at
  // x = 320.
  const Expect cases[] = {
      {"/Controls/ControlsCanvas/Rig/MoveStick", {190, 190}, {260, 260}},
      {"/Controls/ControlsCanvas/Rig/Pause", {65, 655}, {90, 90}},
      {"/Controls/ControlsCanvas/Rig/LookPad", {928, 360}, {704, 720}},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.path);
    const Box b = ScreenBox(c.path);
    EXPECT_NEAR(b.centre().x, c.centre.x, 1.f);
    EXPECT_NEAR(b.centre().y, c.centre.y, 1.f);
    EXPECT_NEAR(b.max.x - b.min.x, c.size.x, 1.f);
    EXPECT_NEAR(b.max.y - b.min.y, c.size.y, 1.f);
    // Half a pixel of slack, because the look pad touches three screen edges and rounding could
    // put it just outside.
    EXPECT_GE(b.min.x, -0.5f);
    EXPECT_GE(b.min.y, -0.5f);
    EXPECT_LE(b.max.x, 1280.5f);
    EXPECT_LE(b.max.y, 720.5f);
  }
}

TEST_F(OnScreenControls, AFingerOnTheStickWalksAndOneOnThePadTurns) {
  const glm::vec3 start = player->transform().position();
  const glm::vec2 stick = ScreenBox("/Controls/ControlsCanvas/Rig/MoveStick").centre();
  // The press gets its own frame at the centre, so the move that follows is a drag away from it.
  // The 125 pixels stay within the stick's half-height of 130.
  input.TouchDown(kFinger, stick);
  w.Step();
  input.TouchMove(kFinger, stick + glm::vec2(0, 125));  // pushed to the top of its ring
  w.StepSeconds(1);
  input.TouchUp(kFinger, stick + glm::vec2(0, 125));
  w.Step(3);
  const glm::vec3 walked = player->transform().position() - start;
  EXPECT_GT(walked.x, 2.f) << "about 3 m east along the corridor";
  EXPECT_NEAR(walked.z, 0.f, 0.2f);

  // A drag to the right on the pad turns right by what the kit's look settings say.
  const float yaw0 = controller->yaw();
  const glm::vec2 pad{900, 400};
  input.TouchDown(kFinger, pad);
  w.Step();
  // Ten moves of 20 pixels make the 200 used in the expected turn. The finger goes from x = 900 to
  // 1100, inside the pad throughout.
  for (int i = 1; i <= 10; ++i) {
    input.TouchMove(kFinger, pad + glm::vec2(20.f * static_cast<float>(i), 0));
    w.Step();
  }
  input.TouchUp(kFinger, pad + glm::vec2(200, 0));
  w.StepSeconds(0.5);  // the look is smoothed
  const auto* look = fpkit::InputManager::Instance();
  ASSERT_NE(look, nullptr);
  const float expected = 200.f * look->lookSensitivity.x * look->degreesPerPixel;
  float turned = controller->yaw() - yaw0;
  // Wraps the difference into -180 to 180 so that crossing north does not matter: from 350 to 20
  // gives -330, then 210, then 30. The added 540 keeps fmod's argument positive for differences
  // above -540.
  turned = std::fmod(turned + 540.f, 360.f) - 180.f;
  EXPECT_NEAR(turned, expected, 0.05f * expected + 0.1f);
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

TEST_F(OnScreenControls, UseOpensTheLibraryDoorWhenItIsInView) {
  // In front of the library door, facing it.
  player->transform().SetPosition({18, 3.05f, 7});
  // Yaw 180 faces towards lower z, so pushing the stick up must carry the player from z = 7 to
  // below 5.
  controller->SetLook(180, 0);
  w.Step(5);
  engine::GameObject* use = w.Find("/Controls/ControlsCanvas/Rig/Interact");
  ASSERT_NE(use, nullptr) << "Use shows while the door is in view";
  TapAt(ScreenBox("/Controls/ControlsCanvas/Rig/Interact").centre());
  // Gives the door time to swing before the player walks at it.
  w.StepSeconds(1.5);
  // The way is open: the player walks into the room.
  const glm::vec2 stick = ScreenBox("/Controls/ControlsCanvas/Rig/MoveStick").centre();
  input.TouchDown(kFinger, stick);
  w.Step();
  input.TouchMove(kFinger, stick + glm::vec2(0, 125));
  w.StepSeconds(1.2);
  input.TouchUp(kFinger, stick + glm::vec2(0, 125));
  w.Step(3);
  EXPECT_LT(player->transform().position().z, 5.f) << "through the doorway";
}

TEST_F(OnScreenControls, ThePauseButtonAndEscapeBothOpenThePauseMenu) {
  ASSERT_FALSE(Paused());
  TapAt(ScreenBox("/Controls/ControlsCanvas/Rig/Pause").centre());
  ASSERT_TRUE(Paused()) << "the pause button";
  ASSERT_TRUE(engine::UiScript(w.world).Click("/Canvas/PauseMenu/ResumeButton"));
  w.Step(2);
  EXPECT_FALSE(Paused());
  // Closing the menu must also return control, which Paused() does not cover.
  EXPECT_TRUE(controller->inputEnabled());

  input.TapKey(engine::Key::Escape);
  w.Step(2);
  ASSERT_TRUE(Paused()) << "Escape";
  input.TapKey(engine::Key::Escape);
  w.Step(2);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(controller->inputEnabled());
  EXPECT_TRUE(w.Errors().empty()) << First(w.Errors());
}

// Stands outside the fixture because SetUp skips the intro this test needs running.
TEST(OnScreenControlsIntro, EscapeDuringTheIntroNeitherPausesNorHandsControlBack) {
  ContentWorld w;
  ASSERT_TRUE(w.Open(kGameplay)) << w.failure;
  w.StepSeconds(1);
  engine::InputScript keys(w.world);
  // Two presses, because an open and close pair would leave no menu behind but could enable input
  // while the intro still plays.
  for (int i = 0; i < 2; ++i) {
    keys.TapKey(engine::Key::Escape);
    w.Step(2);
  }
  auto* you = fpkit::KitCore::Instance()->player()->GetComponent<fpkit::FirstPersonController>();
  EXPECT_FALSE(you->inputEnabled()) << "the intro still holds the player";
  EXPECT_FALSE(w.Find("/Canvas/PauseMenu"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace content_test
