/*
 * Moves and turns the player through scripted touch, keys and mouse, then compares its transform
 * with distances worked out from 3 m/s and 0.1 s per step. Input set on the script takes effect in
 * the steps that follow. Mouse look needs a locked pointer, which EnablePlayer provides, so the
 * look tests place the mouse first, enable the player and then move it. Control can be withheld by
 * the interaction manager or on the controller itself.
 */
#include "kits/fpkit/first_person_controller.h"

#include "fp_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fp_testing::FpWorld;

TEST(FirstPersonController, WalksWithTheJoystickAndStopsAtAWall) {
  FpWorld f;
  f.Box("Wall", {0, 1, 5}, {10, 4, 1});  // near face at z = 4.5
  // The player is created slightly above the floor; let it settle before taking the start
  // position.
  f.w.Step(3);
  const glm::vec3 start = f.player->transform().position();
  f.script.TouchDown(1, FpWorld::kStickCentre);
  f.script.TouchMove(1, FpWorld::kStickCentre + glm::vec2(0, 100));  // full forward
  f.w.Step(10);  // 1 s at 3 m/s
  const glm::vec3 walked = f.player->transform().position();
  EXPECT_NEAR(walked.z - start.z, 3.f, 0.1f);
  EXPECT_NEAR(walked.x, start.x, 1e-3f);
  EXPECT_NEAR(walked.y, start.y, 0.1f) << "stays on the floor";

  // The 3 m already walked plus 2 s at 3 m/s. The capsule has a radius of 0.5 m, so its centre
  // must stop near z = 4.
  f.w.Step(20);  // would be 9 m without the wall
  const float z = f.player->transform().position().z;
  EXPECT_LT(z, 4.5f - 0.5f + 0.05f) << "the capsule does not enter the wall";
  EXPECT_GT(z, 3.8f) << "it walked up to it";
}

TEST(FirstPersonController, WalksWhereItFaces) {
  FpWorld f;
  f.w.Step(2);
  f.controller->SetLook(90.f);  // facing +X
  const glm::vec3 start = f.player->transform().position();
  f.script.PressKey(engine::Key::W);
  // Half a second at 3 m/s gives 1.5 m, all of it along X because the key moves the player
  // relative to its yaw.
  f.w.Step(5);
  const glm::vec3 d = f.player->transform().position() - start;
  EXPECT_NEAR(d.x, 1.5f, 0.1f);
  EXPECT_NEAR(d.z, 0.f, 1e-3f);
}

TEST(FirstPersonController, DisabledPlayerIgnoresInput) {
  FpWorld f;
  f.w.Step(2);
  f.interaction->DisablePlayer();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible());
  const glm::vec3 start = f.player->transform().position();
  const float yaw = f.controller->yaw();
  f.script.PressKey(engine::Key::W);
  // DisablePlayer released the pointer. Locking it again makes sure that the yaw stays put because
  // the player is disabled and not because the pointer is free.
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);  // even with the mouse looking
  f.script.MoveMouse({40, 0});
  f.w.Step(5);
  EXPECT_NEAR(f.player->transform().position().x, start.x, 1e-4f);
  EXPECT_NEAR(f.player->transform().position().z, start.z, 1e-4f);
  EXPECT_EQ(f.controller->yaw(), yaw);

  f.interaction->EnablePlayer();
  EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible());
  // W is still held from before, so walking resumes without a new press.
  f.w.Step(5);
  EXPECT_GT(f.player->transform().position().z, start.z + 1.f);
}

struct LookCase {
  float sensitivity;
  glm::vec2 mouse;  // pixels moved in one frame
  float yaw;        // degrees expected
  float pitch;
};

TEST(FirstPersonController, SensitivityScalesTheLook) {
  // 0.2 degrees per pixel at sensitivity 1; moving the mouse up looks up (negative pitch).
  const LookCase cases[] = {
      {1.f, {10, 0}, 2.f, 0.f},
      {3.f, {10, 0}, 6.f, 0.f},
      {0.5f, {10, 0}, 1.f, 0.f},
      {2.f, {0, 10}, 0.f, -4.f},
      {2.f, {0, -1000}, 0.f, 80.f},  // clamped at maxPitch
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "sensitivity " << c.sensitivity << " mouse " << c.mouse.x << "," << c.mouse.y);
    // A fresh world for each case, so that neither look angles nor sensitivity carry over.
    FpWorld f;
    f.input->SetLookSensitivity(c.sensitivity);
    // Gives the mouse a known position before the look starts; otherwise the first movement would
    // include the jump to it.
    f.script.MoveMouse({400, 300});
    f.w.Step();
    f.interaction->EnablePlayer();  // locks the pointer: from now on the mouse looks
    const float yaw0 = f.controller->yaw();
    f.script.MoveMouse(glm::vec2(400, 300) + c.mouse);
    f.w.Step();
    EXPECT_NEAR(f.controller->yaw() - yaw0, c.yaw, 1e-3f);
    EXPECT_NEAR(f.controller->pitch(), c.pitch, 1e-3f);
    // Checks the sign on the camera itself: a pitch of -4 degrees must give a forward vector that
    // points up.
    EXPECT_NEAR(f.camera->transform().forward().y, -std::sin(glm::radians(c.pitch)), 1e-4f);
  }
}

TEST(FirstPersonController, SmoothingSpreadsTheSameTurn) {
  FpWorld f;
  f.input->SetLookSmoothing(true);
  f.input->smoothingTime = 0.1f;
  f.script.MoveMouse({400, 300});
  f.w.Step();
  f.interaction->EnablePlayer();
  f.script.MoveMouse({450, 300});  // 10 degrees at once without smoothing
  f.w.Step();
  const float first = f.controller->yaw();
  EXPECT_GT(first, 0.f);
  EXPECT_LT(first, 10.f);
  // 3 s is 30 times the smoothing time, enough for the remainder of the 10 degrees to arrive:
  // smoothing delays the turn but loses none of it.
  f.w.Step(30);
  EXPECT_NEAR(f.controller->yaw(), 10.f, 0.01f);
}

TEST(FirstPersonController, SetInputEnabledFreezesOnlyThisPlayer) {
  FpWorld f;
  f.w.Step(2);
  f.controller->SetInputEnabled(false);
  const glm::vec3 start = f.player->transform().position();
  f.script.PressKey(engine::Key::D);
  f.w.Step(3);
  EXPECT_NEAR(f.player->transform().position().x, start.x, 1e-4f);
  f.controller->SetInputEnabled(true);
  // D is still held: 0.3 s at 3 m/s is about 0.9 m.
  f.w.Step(3);
  EXPECT_GT(f.player->transform().position().x, start.x + 0.5f);
}

}  // namespace
