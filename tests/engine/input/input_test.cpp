/*
 * Feeds scripted input into a world and checks what the static Input queries report frame by
 * frame. InputScript calls, and InputEvents queued straight on the InputSystem, wait until the
 * next w.Step, which applies them in order. Edges such as key down, deltas, scroll and typed text
 * last for that one step, while held keys, touches and the move axis persist until an event
 * changes them. Touches and the left mouse button also produce pointer events, kept in the order
 * they happened within the frame.
 */
#include "engine/input/cursor.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/register_types.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::PointerPhase;
using engine::TouchPhase;

namespace {

// The script is built from the world, so it must be declared after w: members are constructed in
// declaration order.
struct InputTest : ::testing::Test {
  testing_support::TestWorld w;
  engine::InputScript script{w.world()};
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  struct Frame {
    const char* what;
    bool down, held, up;
  };
  script.PressKey(Key::W);
  // One press, two frames: the second step has no new event, so the down edge is gone while the
  // key still reads as held.
  const Frame frames[] = {{"pressed", true, true, false}, {"held", false, true, false}};
  for (const Frame& f : frames) {
    w.Step();
    EXPECT_EQ(Input::GetKeyDown(Key::W), f.down) << f.what;
    EXPECT_EQ(Input::GetKey(Key::W), f.held) << f.what;
    EXPECT_EQ(Input::GetKeyUp(Key::W), f.up) << f.what;
  }
  script.PressKey(Key::W);  // platform key repeat: not a new press
  w.Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
  script.ReleaseKey(Key::W);
  w.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::W));
  w.Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::A)) << "other keys untouched";
}

TEST_F(InputTest, ATapWithinOneFrameReadsDownAndUpButNotHeld) {
  // Press and release land in the same frame. Both edges must be reported, or a quick tap would be
  // missed, while GetKey shows the state at the end of the frame.
  script.TapKey(Key::Space);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "queued input waits for the next frame";
  w.Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, MousePositionButtonsAndWheel) {
  script.MoveMouse({100, 50});
  script.PressMouse(MouseButton::Right);
  script.Scroll({0, 2});
  w.Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
  // The pointer starts at the origin, so the first move gives a delta equal to the position.
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(100, 50));
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 2));
  EXPECT_TRUE(Input::State().pointerEvents().size() == 1) << "only the left button is a UI pointer; one move";
  // A step without events clears the delta and the scroll, but the right button is a held state
  // and stays down.
  w.Step();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
}

TEST_F(InputTest, SeveralTouchesKeepTheirIdsAndPhases) {
  script.TouchDown(0, {10, 10});
  script.TouchDown(3, {200, 100});
  w.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  // GetTouch takes an index, not a finger id: index 1 holds finger 3.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  script.TouchMove(0, {15, 12});
  w.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the previous position, (15, 12) - (10, 10), while startPosition
  // keeps the point of first contact.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 2));
  EXPECT_EQ(Input::GetTouch(0).startPosition, glm::vec2(10, 10));
  // Finger 3 sent no event this frame, which turns Began into Stationary.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  script.TouchUp(3, {210, 100});
  w.Step();
  ASSERT_EQ(Input::touchCount(), 2) << "a lifted finger is seen once more, as Ended";
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  // The position sent with the lift counts even though no move came before it.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(210, 100));
  w.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads as a default touch";
}

TEST_F(InputTest, PointerEventsKeepTheOrderOfOneFrame) {
  script.Tap({40, 30});
  script.ClickMouse({5, 6});
  w.Step();
  const auto& events = Input::State().pointerEvents();
  // The tap gives Down and Up. The click adds a Move to its position before its own Down and Up,
  // which makes five.
  ASSERT_EQ(events.size(), 5u);
  const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Up, PointerPhase::Move, PointerPhase::Down,
                                 PointerPhase::Up};
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].phase, phases[i]) << i;
  EXPECT_EQ(events[0].pointerId, engine::InputScript::kTapFingerId);
  EXPECT_EQ(events[4].pointerId, engine::kMousePointerId);
  ASSERT_EQ(Input::touchCount(), 1);
  // The touch came and went within one frame, so its phase already says Ended and only this flag
  // still shows that it began here.
  EXPECT_TRUE(Input::GetTouch(0).beganThisFrame);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, UnknownFingersAndReleasesWithoutPressAreIgnored) {
  // Finger 7 never went down and neither the mouse nor Q was pressed, so none of these events may
  // create a touch, a pointer event or an up edge.
  script.TouchMove(7, {1, 1});
  script.TouchUp(7, {1, 1});
  script.ReleaseMouse();
  script.ReleaseKey(Key::Q);
  w.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::State().pointerEvents().empty());
  EXPECT_FALSE(Input::GetKeyUp(Key::Q));
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
  script.PressKey(Key::LeftShift);
  script.PressMouse();
  script.TouchDown(1, {3, 3});
  w.Step();
  // Queued on the system itself, after a step that has made the key, button and finger all held.
  w->GetSystem<engine::InputSystem>()->Queue(engine::InputEvent::ReleaseEverything());
  w.Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::LeftShift));
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
  ASSERT_EQ(Input::touchCount(), 1);
  // Touches end as Canceled and pointers as Cancel, not as Ended and Up, so an interrupted press
  // can be told from a finished one. The two pointer events belong to the mouse and the finger.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  const auto& events = Input::State().pointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].phase, PointerPhase::Cancel);
  EXPECT_EQ(events[1].phase, PointerPhase::Cancel);
}

TEST_F(InputTest, TypedTextIsCollectedForOneFrame) {
  script.TypeText("ab");
  // Text sent in the same frame is appended, and bytes outside ASCII must come through unchanged.
  script.TypeText("\xC3\xA9");
  w.Step();
  EXPECT_EQ(Input::inputString(), "ab\xC3\xA9");
  w.Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST(InputWithoutSystem, NothingIsPressed) {
  // No InputScript is created here, so the queries must answer with nothing pressed and no
  // touches.
  testing_support::TestWorld w;
  w.Step();
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(CursorTest, LockStateAndVisibilityAreKept) {
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  engine::Cursor::SetVisible(false);
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible());
  // The cursor state is static and outlives the test, so it is put back to its defaults for
  // whatever runs next in the process.
  engine::Cursor::ResetState();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible());
}

TEST(InputTypes, EnumsAreNamedForScenes) {
  engine::RegisterInputTypes();
  // Registering a second time must be harmless: the size check below would fail if the key names
  // were added twice.
  engine::RegisterInputTypes();
  const auto* keys = engine::TypeRegistry::Instance().FindEnum("Key");
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(keys->Find("Escape"), nullptr);
  EXPECT_EQ(static_cast<Key>(*keys->Find("Escape")), Key::Escape);
  EXPECT_EQ(keys->NameOf(static_cast<std::int64_t>(Key::Digit7)), "Digit7");
  EXPECT_EQ(keys->values.size(), engine::kKeyCount - 1);
  EXPECT_NE(engine::TypeRegistry::Instance().FindEnum("CursorLockMode"), nullptr);
}

// An analogue stick's position is a level, not an edge: it holds across frames until the stick
// moves, and it is always a valid direction.
TEST_F(InputTest, TheMoveAxisHoldsUntilTheStickMovesAndStaysInRange) {
  auto& input = engine::InputSystem::Of(w.world());
  // One over the square root of two. The corner (1, 1) has length 1.414, and scaling it to length
  // 1 leaves this on each axis.
  const float d = 0.70710677f;
  struct Case {
    const char* name;
    glm::vec2 sent, read;
  };
  // The order matters for the NaN case: the stick was last at (1, 0), so an event that was merely
  // dropped would still read 1. One bad component centres both axes, including the valid 0.5.
  const Case cases[] = {
      {"half forward", {0, 0.5f}, {0, 0.5f}},
      {"left, analogue", {-0.3f, 0}, {-0.3f, 0}},
      {"a corner is no faster than an edge", {1, 1}, {d, d}},
      {"beyond full travel is clamped", {3, 0}, {1, 0}},
      {"not a number reads as centred", {std::nanf(""), 0.5f}, {0, 0}},
      {"centred", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.Queue(engine::InputEvent::MoveAxisTo(c.sent));
    w.Step();
    EXPECT_NEAR(Input::moveAxis().x, c.read.x, 1e-5f);
    EXPECT_NEAR(Input::moveAxis().y, c.read.y, 1e-5f);
    // No event is queued for this second step, so the value read after it was held over.
    w.Step();
    EXPECT_NEAR(Input::moveAxis().y, c.read.y, 1e-5f) << "still held the next frame";
  }
  // Both events fall in one frame and apply in order, so the release has the last word over the
  // move.
  input.Queue(engine::InputEvent::MoveAxisTo({0.4f, 0.4f}));
  input.Queue(engine::InputEvent::ReleaseEverything());
  w.Step();
  EXPECT_EQ(Input::moveAxis(), glm::vec2(0.f)) << "losing focus lets go of the stick";
}

}  // namespace

TEST_F(InputTest, RelativeMotionWhileLockedAddsToTheDeltaWithoutMovingThePointer) {
  script.MoveMouse({100, 50});
  // This step uses up the move's own delta and pointer event, so only relative motion is measured
  // below.
  w.Step();
  auto& input = engine::InputSystem::Of(w.world());
  input.Queue(engine::InputEvent::MouseDeltaBy({5, -3}));
  input.Queue(engine::InputEvent::MouseDeltaBy({2, 1}));
  w.Step();
  // Several motions in a frame add up: (5, -3) + (2, 1) = (7, -2).
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(7, -2));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50)) << "a locked pointer stays where it was";
  EXPECT_TRUE(Input::State().pointerEvents().empty()) << "relative motion is no UI pointer move";
  w.Step();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(0, 0));
}
