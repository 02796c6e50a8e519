/*
 * Checks how a stick turns finger drags, held keys and a gamepad axis into a direction no longer
 * than 1. Tests put events into the input, step the world so that a frame takes them in, then read
 * the axes. Drags are measured from the stick's centre, with up as positive. Some checks change a
 * setting and read again without a step, so such changes must show at once.
 */
#include "engine/input/input_system.h"
#include "kits/touch/joystick.h"

#include "touch_fixture.h"

#include <glm/geometric.hpp>

namespace {

using touch::Joystick;

// A 200x200 stick with its centre at (150, 150): 100 pixels from the centre is full scale.
struct JoystickTest : touch_testing::TouchFixture {
  JoystickTest() : stick(Widget<Joystick>("Stick", {50, 50}, {200, 200})) {}
  Joystick& stick;
  static constexpr glm::vec2 kCentre{150, 150};
};

TEST_F(JoystickTest, ReadsExactlyZeroUntouched) {
  w.Step();
  EXPECT_EQ(stick.Horizontal(), 0.f);
  EXPECT_EQ(stick.Vertical(), 0.f);
}

struct DragCase {
  const char* name;
  glm::vec2 offset;  // pixels from the centre
  glm::vec2 expect;
};

// Offsets are divided by 100 and cut to length 1: (200, 200) gives (2, 2), length 2.83, which
// scales back to (0.707, 0.707). The (5, 5) case is 0.05 on each axis and relies on the default
// dead zone.
TEST_F(JoystickTest, AxesFollowTheDragFromTheCentre) {
  const DragCase cases[] = {
      {"half right", {50, 0}, {0.5f, 0.f}},
      {"full up", {0, 100}, {0.f, 1.f}},
      {"past the edge is clamped to length 1", {0, -300}, {0.f, -1.f}},
      {"diagonal past the edge", {200, 200}, {0.70710677f, 0.70710677f}},
      {"inside the dead zone", {5, 5}, {0.f, 0.f}},
  };
  int finger = 1;
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    input.TouchDown(finger, kCentre);
    w.Step();
    input.TouchMove(finger, kCentre + c.offset);
    w.Step();
    EXPECT_NEAR(stick.Horizontal(), c.expect.x, 1e-4f);
    EXPECT_NEAR(stick.Vertical(), c.expect.y, 1e-4f);
    EXPECT_TRUE(stick.isHeld());
    input.TouchUp(finger, kCentre + c.offset);
    w.Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f)) << "released reads exactly 0";
    ++finger;
  }
}

TEST_F(JoystickTest, DeadZoneCutsToExactZero) {
  stick.deadZone = 0.3f;
  input.TouchDown(1, kCentre);
  input.TouchMove(1, kCentre + glm::vec2(25, 0));  // 0.25 of full scale
  w.Step();
  EXPECT_EQ(stick.Horizontal(), 0.f);
  // Past the threshold the value is not stretched to start from 0: 35 pixels read 0.35, where
  // rescaling would give (0.35 - 0.3) / 0.7, about 0.07.
  input.TouchMove(1, kCentre + glm::vec2(35, 0));
  w.Step();
  EXPECT_NEAR(stick.Horizontal(), 0.35f, 1e-4f);
}

TEST_F(JoystickTest, ASecondFingerDoesNotStealTheStick) {
  input.TouchDown(1, kCentre + glm::vec2(60, 0));
  // This step lets finger 1 take the stick before finger 2 lands; if the second took over, the
  // axes would read (0, -0.6).
  w.Step();
  input.TouchDown(2, kCentre + glm::vec2(0, -60));
  w.Step();
  EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-4f);
  EXPECT_EQ(stick.Vertical(), 0.f);
}

TEST_F(JoystickTest, KnobShowsTheOffset) {
  auto& handleObject = Ui("Handle", &stick.gameObject());
  auto& handle = static_cast<engine::RectTransform&>(handleObject.transform());
  stick.knob = &handle;
  input.TouchDown(1, kCentre + glm::vec2(40, -20));
  w.Step();
  EXPECT_NEAR(handle.anchoredPosition().x, 40.f, 1e-3f);
  EXPECT_NEAR(handle.anchoredPosition().y, -20.f, 1e-3f);
  input.TouchUp(1, kCentre + glm::vec2(40, -20));
  w.Step();
  EXPECT_EQ(handle.anchoredPosition(), glm::vec2(0.f));
}

struct KeyCase {
  const char* name;
  std::vector<engine::Key> keys;
  glm::vec2 expect;
};

TEST_F(JoystickTest, KeysDriveTheSameAxes) {
  // 1 / sqrt(2): W and D sum to (1, 1), which has to be scaled down to length 1.
  const float d = 0.70710677f;
  const KeyCase cases[] = {
      {"W", {engine::Key::W}, {0, 1}},
      {"S", {engine::Key::S}, {0, -1}},
      {"A", {engine::Key::A}, {-1, 0}},
      {"Right arrow", {engine::Key::Right}, {1, 0}},
      {"W and D is a unit diagonal", {engine::Key::W, engine::Key::D}, {d, d}},
      {"D and Right together are one step", {engine::Key::D, engine::Key::Right}, {1, 0}},
      {"opposites cancel", {engine::Key::A, engine::Key::D}, {0, 0}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (engine::Key k : c.keys) input.PressKey(k);
    w.Step();
    EXPECT_NEAR(stick.Horizontal(), c.expect.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), c.expect.y, 1e-5f);
    for (engine::Key k : c.keys) input.ReleaseKey(k);
    w.Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
  }
}

TEST_F(JoystickTest, KeysAreIgnoredWhenTurnedOffOrDisabled) {
  input.PressKey(engine::Key::W);
  w.Step();
  // W stays held and no step follows, so the zero must come from the flag when the axis is read.
  // The flag goes back on before disabling, so the second zero is due to that alone.
  stick.keyboardInput = false;
  EXPECT_EQ(stick.Vertical(), 0.f);
  stick.keyboardInput = true;
  stick.SetEnabled(false);
  EXPECT_EQ(stick.Vertical(), 0.f);
}

TEST_F(JoystickTest, DisablingReleasesAHeldStick) {
  input.TouchDown(1, kCentre + glm::vec2(80, 0));
  w.Step();
  ASSERT_GT(stick.Horizontal(), 0.f);
  // The finger is still down, so the hold has to end without a touch up or another frame.
  stick.SetEnabled(false);
  EXPECT_EQ(stick.Horizontal(), 0.f);
  EXPECT_FALSE(stick.isHeld());
}

// A gamepad's left stick reaches the joystick through the input's move axis, analogue, added to
// the keys; a finger on the stick still wins.
TEST_F(JoystickTest, AGamepadStickDrivesTheAxesAnalogue) {
  auto& queue = engine::InputSystem::Of(w.world());
  queue.Queue(engine::InputEvent::MoveAxisTo({0.25f, -0.5f}));
  w.Step();
  EXPECT_NEAR(stick.Horizontal(), 0.25f, 1e-5f);
  EXPECT_NEAR(stick.Vertical(), -0.5f, 1e-5f);
  // The key adds (1, 0) to the pad's (0.25, -0.5); the sum (1.25, -0.5) is about 1.35 long and is
  // cut to 1.
  input.PressKey(engine::Key::D);
  w.Step();
  EXPECT_NEAR(glm::length(stick.Direction()), 1.f, 1e-5f) << "with a key: full scale, no faster";
  input.ReleaseKey(engine::Key::D);
  input.TouchDown(1, kCentre + glm::vec2(0, 80));
  w.Step();
  EXPECT_EQ(stick.Horizontal(), 0.f) << "the finger's offset, not the pad's";
  EXPECT_GT(stick.Vertical(), 0.f);
  input.TouchUp(1, kCentre + glm::vec2(0, 80));
  w.Step();
  // The pad still rests at (0.25, -0.5), since no event has moved it back, so this zero shows that
  // the flag covers the pad too.
  stick.keyboardInput = false;
  EXPECT_EQ(stick.Direction(), glm::vec2(0.f)) << "desktop input turned off";
  stick.keyboardInput = true;
  queue.Queue(engine::InputEvent::MoveAxisTo({0, 0}));
  w.Step();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.f));
}

}  // namespace
