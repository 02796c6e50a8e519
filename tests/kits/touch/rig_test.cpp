/*
 * Checks how a control rig merges on-screen widgets, keys and the mouse into move axes, a look
 * delta and one-frame interact and menu presses. Tests send input, step the world and query the
 * rig, which reads the widgets assigned to it in the fixture. Hiding the root or turning the
 * desktop input off must silence the move axes without another step. The last test needs no world
 * and looks only at the type registry.
 */
#include "kits/touch/touch_control_rig.h"

#include "engine/core/type_info.h"
#include "engine/input/cursor.h"
#include "kits/touch/joystick.h"
#include "kits/touch/look_pad.h"
#include "kits/touch/touch_button.h"
#include "touch_fixture.h"

namespace {

using touch::Joystick;
using touch::LookPad;
using touch::TouchButton;
using touch::TouchControlRig;

// Controls root -> Panel -> Rig, as scenes lay it out: a stick bottom-left, a look pad on the
// right half, an interact and a menu button.
struct RigTest : touch_testing::TouchFixture {
  // The panels cover their parents from the canvas down, so widget positions stay screen pixels.
  // The rig sits on a child of the panel because the controls root is looked up two levels above
  // it.
  RigTest() {
    root = &FullPanel("Controls", canvasObject);
    panel = &FullPanel("Panel", root);
    rig = &Ui("Rig", panel).AddComponent<TouchControlRig>();
    rig->moveStick = &Widget<Joystick>("Stick", {0, 0}, {200, 200}, panel);
    rig->lookPad = &Widget<LookPad>("Look", {400, 0}, {400, 400}, panel);
    rig->interactButton = &Widget<TouchButton>("Interact", {300, 500}, {80, 80}, panel);
    rig->menuButton = &Widget<TouchButton>("Menu", {700, 520}, {80, 80}, panel);
  }
  engine::GameObject* root = nullptr;
  engine::GameObject* panel = nullptr;
  TouchControlRig* rig = nullptr;
};

TEST_F(RigTest, ControlsRootIsTwoLevelsUp) {
  EXPECT_EQ(rig->controlsRoot(), root);
  EXPECT_EQ(TouchControlRig::Find(w.world()), rig);
  // Made after the Find check, so that Find had one rig to choose from. It has no parent, so there
  // is no root to return.
  auto& shallow = w.Make("Shallow").AddComponent<TouchControlRig>();
  EXPECT_EQ(shallow.controlsRoot(), nullptr);
}

TEST_F(RigTest, MoveAxesComeFromTheStickOrTheKeys) {
  // The stick's centre is (100, 100) and its full scale 100 pixels, so 50 pixels up is 0.5.
  input.TouchDown(1, {100, 150});
  w.Step();
  EXPECT_NEAR(rig->MoveAxes().y, 0.5f, 1e-4f);
  input.TouchUp(1, {100, 150});
  input.PressKey(engine::Key::Left);
  w.Step();
  EXPECT_EQ(rig->MoveAxes(), glm::vec2(-1, 0));
  rig->moveStick.reset();  // without a stick the rig maps the keys itself
  EXPECT_EQ(rig->MoveAxes(), glm::vec2(-1, 0));
  rig->keyboardAndMouse = false;
  EXPECT_EQ(rig->MoveAxes(), glm::vec2(0, 0));
}

TEST_F(RigTest, LookPadGivesThisFramesDragOnly) {
  input.TouchDown(3, {500, 100});
  w.Step();
  input.TouchMove(3, {530, 90});
  w.Step();
  EXPECT_EQ(rig->LookDelta(), glm::vec2(30, -10));
  w.Step();  // the finger rests
  EXPECT_EQ(rig->LookDelta(), glm::vec2(0, 0));
}

TEST_F(RigTest, MouseLooksOnlyWhileThePointerIsLocked) {
  input.MoveMouse({100, 100});
  w.Step();
  input.MoveMouse({110, 95});
  w.Step();
  EXPECT_EQ(rig->LookDelta(), glm::vec2(0, 0));
  // Movement counts from the lock onwards: 130 - 110 = 20, without the 10 pixels moved before. The
  // lock state is global and the fixture resets it.
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  input.MoveMouse({130, 95});
  w.Step();
  EXPECT_EQ(rig->LookDelta(), glm::vec2(20, 0));
}

TEST_F(RigTest, InteractAndMenuFromButtonsAndKeys) {
  int pressed = 0;
  rig->interactButton->onPressed.AddListener([&] { ++pressed; });
  input.Tap({340, 540});
  w.Step();
  EXPECT_TRUE(rig->InteractPressed());
  EXPECT_EQ(pressed, 1);
  w.Step();
  EXPECT_FALSE(rig->InteractPressed()) << "an edge lasts one frame";

  input.TapKey(engine::Key::E);
  w.Step();
  EXPECT_TRUE(rig->InteractPressed());
  EXPECT_FALSE(rig->MenuPressed());

  input.Tap({740, 560});
  w.Step();
  EXPECT_TRUE(rig->MenuPressed());
  input.TapKey(engine::Key::Escape);
  w.Step();
  EXPECT_TRUE(rig->MenuPressed());
}

TEST_F(RigTest, HiddenControlsGiveNoInput) {
  input.PressKey(engine::Key::W);
  input.TapKey(engine::Key::E);
  w.Step();
  // W is still held; the axes must drop to zero with no step after hiding.
  root->SetActive(false);
  EXPECT_EQ(rig->MoveAxes(), glm::vec2(0, 0));
  EXPECT_FALSE(rig->InteractPressed());
}

TEST_F(RigTest, TouchButtonKeyActsAsAFinger) {
  auto& b = *rig->interactButton;
  b.key = engine::Key::Space;
  int pressed = 0, released = 0;
  b.onPressed.AddListener([&] { ++pressed; });
  b.onReleased.AddListener([&] { ++released; });
  input.PressKey(engine::Key::Space);
  w.Step();
  EXPECT_TRUE(b.isPressed());
  EXPECT_TRUE(b.GetButtonDown());
  input.ReleaseKey(engine::Key::Space);
  w.Step();
  EXPECT_FALSE(b.isPressed());
  EXPECT_TRUE(b.GetButtonUp());
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
}

TEST(TouchTypes, AreRegisteredForScenes) {
  touch::RegisterTouchTypes();
  const auto& reg = engine::TypeRegistry::Instance();
  for (const char* type : {"Joystick", "LookPad", "TouchButton", "TouchControlRig"}) {
    const engine::TypeInfo* info = reg.Find(type);
    // ASSERT leaves the test on a missing type, before info is dereferenced here or the Find
    // results are used after the loop.
    ASSERT_NE(info, nullptr) << type;
    EXPECT_TRUE(info->isComponent) << type;
    EXPECT_TRUE(info->create) << type;
  }
  EXPECT_NE(reg.Find("Joystick")->FindField("deadZone"), nullptr);
  EXPECT_NE(reg.Find("TouchControlRig")->FindField("moveStick"), nullptr);
  EXPECT_NE(reg.Find("TouchButton")->FindField("key"), nullptr);
}

}  // namespace
