/*
 * Steps small scenes with trigger volumes and checks which enter, stay and exit events reach each
 * side, how often and in what order. The fixture builds a gate and a ball that both write to the
 * shared event list; a test then steps the world and counts entries. A pair gives an enter on its
 * first overlapping step, a stay on each later one, and an exit when it ends, whether by movement,
 * disabling, deactivation or destruction.
 */
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "physics_recorder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using physics_tests::ContactRecorder;
using physics_tests::Count;
using physics_tests::Events;

// One frame is one physics step of 0.02 s.
class TriggerTest : public ::testing::Test {
 protected:
  // The event list is static and outlives each test, so without the clear the counts would carry
  // over.
  TriggerTest() : w(0.02) { Events().clear(); }

  engine::GameObject& MakeGate() {
    engine::GameObject& gate = w.Make("Gate");
    gate.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    gate.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<ContactRecorder>();
    return gate;
  }
  engine::GameObject& MakeBall(glm::vec3 at, glm::vec3 velocity) {
    engine::GameObject& ball = w.Make("Ball");
    ball.transform().SetPosition(at);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    auto& rb = ball.AddComponent<engine::Rigidbody>();
    // Without gravity the ball keeps the velocity it is given, so positions follow from the step
    // count alone.
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    ball.AddComponent<ContactRecorder>();
    return ball;
  }

  testing_support::TestWorld w;
};

TEST_F(TriggerTest, BodyCrossingAVolumeEntersStaysEveryStepAndExits) {
  MakeGate();
  engine::GameObject& ball = MakeBall({-3, 0, 0}, {5, 0, 0});  // 0.1 m per step
  // 60 steps of 0.1 m take the ball from x -3 to about 3, right through the gate and out again.
  w.Step(60);

  // Overlap while the centre is within 1.25 m of the gate's: about 25 steps of 0.1 m.
  ASSERT_EQ(Count("Gate", "TriggerEnter"), 1);
  ASSERT_EQ(Count("Gate", "TriggerExit"), 1);
  // The gate's half size 1 plus the radius 0.25 gives 1.25 m on either side, so 2.5 m or 25 steps
  // of overlap. The first is the enter, which leaves 24 stays; the margin of 2 allows for the
  // steps at the edges.
  EXPECT_NEAR(Count("Gate", "TriggerStay"), 24, 2);
  EXPECT_EQ(Count("Ball", "TriggerEnter"), 1);
  EXPECT_EQ(Count("Ball", "TriggerExit"), 1);
  EXPECT_EQ(Count("Ball", "TriggerStay"), Count("Gate", "TriggerStay"));

  std::vector<std::string> gate;
  for (const auto& e : Events())
    if (e.rfind("Gate:", 0) == 0) gate.push_back(e);
  EXPECT_EQ(gate.front(), "Gate:TriggerEnter:Ball");
  EXPECT_EQ(gate.back(), "Gate:TriggerExit:Ball");
  EXPECT_GT(ball.transform().position().x, 2.5f);  // a trigger never stops a body
  EXPECT_TRUE(w.log().errors().empty());
}

struct LeaveCase {
  const char* name;
  std::function<void(engine::GameObject& gate, engine::GameObject& ball)> leave;
  bool ballHearsExit;
};

class LeaveInsideTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveInsideTest, LeavingWhileInsideGivesTheExitAtOnce) {
  engine::GameObject& gate = MakeGate();
  engine::GameObject& ball = MakeBall({0, 0, 0}, {0, 0, 0});
  w.Step(3);
  ASSERT_EQ(Count("Gate", "TriggerEnter"), 1);
  // Of the three steps the first gives the enter and the other two a stay each.
  ASSERT_EQ(Count("Gate", "TriggerStay"), 2);

  GetParam().leave(gate, ball);
  // No step runs between the change and this check, so the exit has to be delivered from within
  // the call that ends the overlap.
  EXPECT_EQ(Count("Gate", "TriggerExit"), 1);
  EXPECT_EQ(Count("Ball", "TriggerExit"), GetParam().ballHearsExit ? 1 : 0);
  const std::size_t seen = Events().size();
  w.Step(3);
  EXPECT_EQ(Events().size(), seen);  // nothing more: the pair is over
  EXPECT_TRUE(w.log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveInsideTest,
    ::testing::Values(
        LeaveCase{"DisableBallCollider",
                  [](auto&, auto& ball) { ball.template GetComponent<engine::SphereCollider>()->SetEnabled(false); },
                  true},
        LeaveCase{"DeactivateBall", [](auto&, auto& ball) { ball.SetActive(false); }, true},
        // A destroyed object's own components are gone when the exit is delivered.
        LeaveCase{"DestroyBall",
                  [](auto&, auto& ball) {
                    engine::Destroy(ball);
                    // The flush carries out the pending destroy now, since the test looks for the
                    // exit straight afterwards.
                    ball.world().FlushDestroys();
                  },
                  false},
        LeaveCase{"DisableGateCollider",
                  [](auto& gate, auto&) { gate.template GetComponent<engine::BoxCollider>()->SetEnabled(false); },
                  true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerTest, ReEnablingInsideEntersAgain) {
  MakeGate();
  engine::GameObject& ball = MakeBall({0, 0, 0}, {0, 0, 0});
  w.Step(2);
  auto* collider = ball.GetComponent<engine::SphereCollider>();
  collider->SetEnabled(false);
  // The pair ended when the collider went off, so switching it back on before the next step does
  // not resume it: that step gives a second enter and no second exit.
  collider->SetEnabled(true);
  w.Step(1);
  EXPECT_EQ(Count("Gate", "TriggerEnter"), 2);
  EXPECT_EQ(Count("Gate", "TriggerExit"), 1);
}

TEST_F(TriggerTest, KinematicBodiesAndControllersMovedByCodeTriggerToo) {
  MakeGate();
  engine::GameObject& door = w.Make("Mover");
  door.transform().SetPosition({-3, 0, 0});
  door.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  door.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  engine::GameObject& player = w.Make("Player");
  player.transform().SetPosition({0, 0, -4});
  auto& cc = player.AddComponent<engine::CharacterController>();
  w.Step(1);
  // Both movers start outside the gate, at x -3 and z -4, so the two enters counted later come
  // from the moves below.
  EXPECT_EQ(Count("Gate", "TriggerEnter"), 0);

  door.transform().SetPosition({0.5f, 0, 0});
  cc.Move({0, 0, 4});
  w.Step(1);
  // One enter for the kinematic box and one for the controller.
  EXPECT_EQ(Count("Gate", "TriggerEnter"), 2);
  EXPECT_NEAR(player.transform().position().z, 0.f, 1e-3f);  // a trigger does not block the controller
}

TEST_F(TriggerTest, TwoStaticCollidersNeverReport) {
  MakeGate();
  engine::GameObject& wall = w.Make("Wall");
  // Both boxes sit at the origin and overlap, but neither object has a body, so no pair may be
  // reported.
  wall.AddComponent<engine::BoxCollider>();
  w.Step(5);
  EXPECT_TRUE(Events().empty());
}

class Throws : public engine::Behaviour {
  VESK_TYPE(Throws, engine::Behaviour)
  void OnTriggerEnter(engine::Collider&) override { throw std::runtime_error("boom"); }
};

// The gate carries a recorder as well as the throwing component, and the ball has its own
// recorder. Both must still hear of the enter, so an exception may cost only the callback that
// threw it.
TEST_F(TriggerTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  engine::GameObject& gate = MakeGate();
  gate.AddComponent<Throws>();
  MakeBall({0, 0, 0}, {0, 0, 0});
  w.Step(1);
  EXPECT_EQ(w.log().CountContaining({"/Gate", "Throws", "OnTriggerEnter", "boom"}), 1);
  EXPECT_EQ(Count("Gate", "TriggerEnter"), 1);
  EXPECT_EQ(Count("Ball", "TriggerEnter"), 1);
}

}  // namespace

namespace {

TEST_F(TriggerTest, APlatformTurnedIntoATriggerLetsTheBallThroughWithTheRightEvents) {
  engine::GameObject& platform = w.Make("Platform");
  platform.transform().SetPosition({0, -0.5f, 0});
  platform.AddComponent<engine::BoxCollider>().SetSize({4, 1, 4});
  engine::GameObject& ball = w.Make("Ball");
  ball.transform().SetPosition({0, 0.6f, 0});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<ContactRecorder>();
  // The platform's top is at y 0 and the ball's lowest point at 0.1. One second is enough to drop
  // that far and settle with the centre at 0.5, one radius above the top.
  w.Step(50);
  ASSERT_EQ(Count("Ball", "CollisionEnter"), 1);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);

  // The switch happens while the two are touching, so the solid contact has to end with its own
  // exit before the trigger pair runs through enter and exit, each once.
  platform.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  w.Step(100);  // 2 s of falling: well below the platform
  EXPECT_EQ(Count("Ball", "CollisionExit"), 1);
  EXPECT_EQ(Count("Ball", "TriggerEnter"), 1);
  EXPECT_EQ(Count("Ball", "TriggerExit"), 1);
  EXPECT_LT(ball.transform().position().y, -5.f);
}

}  // namespace
