/*
 * Runs rigid bodies and a character controller in a small world with a 0.02 s step, and checks
 * where they end up and which contact events they raise. Rigid bodies advance when the world
 * steps, while a controller moves within the Move call itself, so some tests call Move with no
 * step between. Recorded events go into one list shared by the tests, which the base fixture
 * clears before each of them.
 */
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "physics_recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using physics_tests::ContactRecorder;
using physics_tests::Count;
using physics_tests::Events;

class BodyTest : public ::testing::Test {
 protected:
  BodyTest() : w(0.02) { Events().clear(); }
  // A static box with its top face at `top`.
  engine::GameObject& Slab(const char* name, glm::vec3 center, glm::vec3 size) {
    // The top face lies at center.y + size.y / 2, so the usual floor with centre -0.5 and height 1
    // has its top at y = 0.
    engine::GameObject& o = w.Make(name);
    o.transform().SetPosition(center);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  testing_support::TestWorld w;
};

TEST_F(BodyTest, AFallingBallLandsOnceAndRests) {
  Slab("Floor", {0, -0.5f, 0}, {10, 1, 10}).AddComponent<ContactRecorder>();
  engine::GameObject& ball = w.Make("Ball");
  ball.transform().SetPosition({0, 2, 0});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<engine::Rigidbody>();
  auto& seen = ball.AddComponent<ContactRecorder>();
  w.Step(150);  // 3 s

  // The ball rests with its centre one radius above the floor.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count("Ball", "CollisionEnter"), 1);
  EXPECT_EQ(Count("Floor", "CollisionEnter"), 1);
  EXPECT_EQ(Count("Ball", "CollisionExit"), 0);
  ASSERT_EQ(seen.lastCollision.gameObject->name(), "Floor");
  ASSERT_FALSE(seen.lastCollision.contacts.empty());
  EXPECT_GT(seen.lastCollision.contacts[0].normal.y, 0.9f);  // from the floor toward the ball
  EXPECT_GT(seen.lastCollision.relativeVelocity.y, 4.f);     // seen from the ball, the floor rushed up at it

  // In 10 steps, 0.2 s, the ball rises more than a metre, so contact ends once and it has no time
  // to land again.
  ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 8, 0});
  w.Step(10);
  EXPECT_EQ(Count("Ball", "CollisionExit"), 1);
  EXPECT_EQ(Count("Floor", "CollisionExit"), 1);
}

// A mini-game runner: driven by velocity every physics step until it touches the finish.
class Runner : public engine::Behaviour {
  VESK_TYPE(Runner, engine::Behaviour)
  void OnPhysicsStep() override {
    // Only the sideways velocity is set; the vertical part is passed back unchanged so that
    // gravity keeps acting.
    auto* rb = GetComponent<engine::Rigidbody>();
    if (!finished)
      rb->SetVelocity({speed, rb->velocity().y, 0});
    else
      rb->SetVelocity({0, rb->velocity().y, 0});
  }
  // Solid and trigger finishes raise different events, and both lead to Touch so one runner serves
  // both cases.
  void OnCollisionEnter(const engine::Collision& c) override { Touch(*c.gameObject); }
  void OnTriggerEnter(engine::Collider& c) override { Touch(c.gameObject()); }
  void Touch(engine::GameObject& o) {
    // The track is a contact too but has no Finish tag. Once finished, later contacts must not
    // overwrite the recorded place.
    if (!o.CompareTag("Finish") || finished) return;
    finished = true;
    finishedAtX = transform().position().x;
  }
  float speed = 4.f;
  bool finished = false;
  float finishedAtX = 0.f;
};

class RunnerTest : public BodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunnerTest, ARunnerMovedByVelocityTouchesTheTaggedFinish) {
  const bool finishIsTrigger = GetParam();
  Slab("Track", {10, -0.5f, 0}, {30, 1, 4});
  engine::GameObject& post = Slab("Post", {4, 0.5f, 1.5f}, {0.2f, 1, 0.2f});  // beside the lane
  engine::GameObject& finish = Slab("Line", {12, 1, 0}, {0.2f, 2, 4});
  finish.SetTag("Finish");
  finish.GetComponent<engine::BoxCollider>()->SetIsTrigger(finishIsTrigger);
  finish.AddComponent<ContactRecorder>();

  engine::GameObject& runner = w.Make("Runner");
  runner.transform().SetPosition({0, 0.5f, 0});
  runner.AddComponent<engine::CapsuleCollider>().SetHeight(1.f);
  runner.GetComponent<engine::CapsuleCollider>()->SetRadius(0.25f);
  // Without this the upright capsule could topple as it is driven along the track.
  runner.AddComponent<engine::Rigidbody>().SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  auto& run = runner.AddComponent<Runner>();
  w.Step(100);  // 2 s at 4 m/s: 8 m, not there yet
  EXPECT_FALSE(run.finished);
  EXPECT_NEAR(runner.transform().position().x, 8.f, 0.3f);
  EXPECT_NEAR(runner.transform().position().z, 0.f, 0.01f);
  // Another 8 m would carry it to x = 16, past the line at 12, so it must stop on contact.
  w.Step(100);

  ASSERT_TRUE(run.finished);
  // Line centre less half its thickness and the capsule radius is 11.65. One step covers 4 * 0.02
  // = 0.08 m, which the tolerance allows for.
  EXPECT_NEAR(run.finishedAtX, 12.f - 0.1f - 0.25f, 0.15f);  // touching the line's near face
  EXPECT_EQ(Count("Line", finishIsTrigger ? "TriggerEnter" : "CollisionEnter"), 1);
  EXPECT_EQ(Count("Line", "TriggerExit") + Count("Line", "CollisionExit"), 0);  // it stopped there
  EXPECT_EQ(post.transform().position().x, 4.f);
  EXPECT_NEAR(glm::dot(runner.transform().up(), glm::vec3(0, 1, 0)), 1.f, 1e-4f);  // never tipped over
  EXPECT_TRUE(w.log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Finish, RunnerTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "TriggerLine" : "SolidLine"; });

TEST_F(BodyTest, KinematicAndGravityFreeBodiesHoldTheirSettings) {
  engine::GameObject& lift = w.Make("Lift");
  lift.AddComponent<engine::BoxCollider>();
  auto& rb = lift.AddComponent<engine::Rigidbody>();
  rb.SetIsKinematic(true);
  w.Step(20);
  EXPECT_EQ(lift.transform().position(), glm::vec3(0.f));  // gravity does not move it
  rb.MovePosition({0, 1, 0});
  // MovePosition takes effect in the step, so the new place is read only after it.
  w.Step(1);
  EXPECT_EQ(lift.transform().position(), glm::vec3(0, 1, 0));

  // The same body now turns dynamic at y = 1; with gravity off, that height must hold while it
  // drifts along x.
  rb.SetIsKinematic(false);
  rb.SetUseGravity(false);
  rb.SetVelocity({1, 0, 0});
  w.Step(50);  // 1 s
  EXPECT_NEAR(lift.transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(lift.transform().position().y, 1.f, 1e-4f);
}

TEST_F(BodyTest, TeleportingADynamicBodyMovesIt) {
  engine::GameObject& box = w.Make("Box");
  box.AddComponent<engine::BoxCollider>();
  box.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  // This step simulates the body at its first place, so the position set next has to replace one
  // that physics already holds.
  w.Step(1);
  box.transform().SetPosition({5, 5, 5});
  w.Step(1);
  EXPECT_EQ(box.transform().position(), glm::vec3(5, 5, 5));
}

// ---- character controller

class ControllerTest : public BodyTest {
 protected:
  ControllerTest() {
    Slab("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The feet start 0.1 m above the floor, so the player is not grounded until it has been moved
    // down.
    player.transform().SetPosition({0, 1.1f, 0});  // capsule of 2 m with its centre at the origin
    cc.SetRadius(0.4f);
  }
  // Walks +X at 2 m/s with gravity for `steps` physics-length frames.
  void Walk(int steps) {
    // 0.04 m in 0.02 s is 2 m/s. The downward share presses the capsule to the ground in each
    // move, which keeps it grounded and lets it follow steps and slopes.
    for (int i = 0; i < steps; ++i) {
      cc.Move({0.04f, -0.2f, 0});
      w.Step(1);
    }
  }
  // These members are built after the world in the base class and before the constructor body,
  // which uses both. The player must stay declared first, since the controller is added to it.
  engine::GameObject& player = w.Make("Player");
  engine::CharacterController& cc = player.AddComponent<engine::CharacterController>();
};

TEST_F(ControllerTest, SettlesOnTheGroundAndIsGrounded) {
  EXPECT_FALSE(cc.isGrounded());
  // Asks for 2 m downward in all; the floor stops it after 0.1 m.
  for (int i = 0; i < 10; ++i) cc.Move({0, -0.2f, 0});
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(engine::HasFlag(cc.collisionFlags(), engine::CollisionFlags::Below));
  EXPECT_NEAR(player.transform().position().y, 1.f, 0.05f);
}

TEST_F(ControllerTest, AWallStopsItAndItSlidesAlongAnAngledOne) {
  Slab("Wall", {3, 1, 0}, {1, 2, 10});
  Walk(100);  // would reach x = 4 without the wall
  // The wall's near face is at 3 - 0.5 = 2.5, and the capsule stops one radius short of it.
  EXPECT_NEAR(player.transform().position().x, 2.5f - 0.4f, 0.05f);
  EXPECT_TRUE(engine::HasFlag(cc.collisionFlags(), engine::CollisionFlags::Sides));

  player.transform().SetPosition({0, 1, 0});
  for (int i = 0; i < 80; ++i) cc.Move({0.04f, -0.2f, 0.04f});  // into the wall at 45 degrees
  EXPECT_NEAR(player.transform().position().x, 2.1f, 0.05f);
  // 80 moves of 0.04 m ask for 3.2 m along the wall, so sliding may lose hardly any of it.
  EXPECT_GT(player.transform().position().z, 3.f);  // kept its sideways share
}

struct StepCase {
  float ledge;
  bool climbs;
};

class ControllerStepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerStepTest, ClimbsLedgesUpToTheStepOffset) {
  const StepCase c = GetParam();
  // A centre at half the height rests the ledge on the floor, with its top at y = ledge.
  Slab("Ledge", {5, c.ledge * 0.5f, 0}, {6, c.ledge, 10});  // near face at x = 2
  // Lands the player first, so that the walk starts from the ground.
  for (int i = 0; i < 5; ++i) cc.Move({0, -0.2f, 0});
  Walk(100);
  const glm::vec3 p = player.transform().position();
  if (c.climbs) {
    // The full walk is 4 m, so climbing may cost less than half a metre.
    EXPECT_GT(p.x, 3.5f);
    EXPECT_NEAR(p.y, 1.f + c.ledge, 0.05f);
  } else {
    EXPECT_NEAR(p.x, 2.f - 0.4f, 0.05f);
    EXPECT_NEAR(p.y, 1.f, 0.05f);
  }
}

// The cases place the step offset between 0.25 and 0.5 m.
INSTANTIATE_TEST_SUITE_P(Ledges, ControllerStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.5f, false},
                                           StepCase{1.f, false}));

}  // namespace

namespace {

struct SlopeCase {
  float degrees;
  bool climbs;
};

class ControllerSlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlopeTest, WalksUpSlopesWithinTheLimitOnly) {
  // Radians serve the placement below: from (2, 0) go 5 m up the slope to the middle of the top
  // face, then 0.1 m inward to the centre. At 20 degrees that is about (6.73, 1.62). The rotation
  // itself takes degrees.
  const float a = glm::radians(GetParam().degrees);
  // A 10 m ramp rising in +x whose top face starts at floor level at x = 2.
  engine::GameObject& ramp =
      Slab("Ramp", {2 + 5 * std::cos(a) + 0.1f * std::sin(a), 5 * std::sin(a) - 0.1f * std::cos(a), 0}, {10, 0.2f, 4});
  ramp.transform().SetEulerAngles({0, 0, GetParam().degrees});
  for (int i = 0; i < 5; ++i) cc.Move({0, -0.2f, 0});
  Walk(100);  // 4 m of walking
  const glm::vec3 p = player.transform().position();
  if (GetParam().climbs) {
    EXPECT_GT(p.x, 3.f);
    // The height must follow the ramp at the place reached. Measuring from 2.5 and taking 0.8 of
    // the rise leaves room for the rounded foot.
    EXPECT_GT(p.y, 1.f + (p.x - 2.5f) * std::tan(a) * 0.8f);
  } else {
    // The rounded foot meets a 55 degree ramp near x = 1.8, so this allows a small creep up but no
    // real climb.
    EXPECT_LT(p.x, 2.2f);
    EXPECT_LT(p.y, 1.35f);
  }
}

INSTANTIATE_TEST_SUITE_P(Ramps, ControllerSlopeTest,
                         ::testing::Values(SlopeCase{20.f, true}, SlopeCase{40.f, true}, SlopeCase{55.f, false},
                                           SlopeCase{70.f, false}));

}  // namespace
