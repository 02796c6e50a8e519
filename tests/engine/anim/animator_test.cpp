/*
 * Drives an engine Animator through small hand-built controllers and clips, then checks which
 * state it is in, how far that state has run, what it posed and what it logged. The tests share
 * one fixture, which owns a world stepped 0.1 s at a time, so an expected time is usually a step
 * count times 0.1. A test builds its controller, hangs it on an object through MakeAnimator, sets
 * parameters or calls Play, and then steps the world, because transitions, events and poses happen
 * during a step. Controllers and clips are held by plain pointer and have to stay alive while the
 * world steps.
 */
#include "anim_fixtures.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace {

using namespace anim_test;
using engine::AnimationClip;
using engine::Animator;

struct AnimatorTest : ::testing::Test {
  // Runs again for each test, before its body. Clip curves and events refer to fields and methods
  // by string, such as "glow" or "Hit", and this registration ties those strings to EventRecorder.
  AnimatorTest() { RegisterTestTypes(); }

  // Keeps only the address of the controller, so the caller owns it. A controller may still be
  // edited before the first step. The object's name matters: the throwing-behaviour test looks for
  // "/Clown" in the log.
  Animator& MakeAnimator(engine::AnimatorController& controller) {
    engine::GameObject& o = w.Make("Clown");
    Animator& a = o.AddComponent<Animator>();
    a.controller = &controller;
    return a;
  }

  testing_support::TestWorld w{0.1};
  AnimationClip attackClip;
};

// Walks the whole walk and attack graph with exact step counts. Adding or removing a step shifts
// the times checked further down.
TEST_F(AnimatorTest, BoolAndTriggerDriveTransitions) {
  // The transition from Attack to Idle has no conditions, so this length alone decides when the
  // attack ends.
  attackClip.length = 1.f;
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");
  a.SetBool("walking", true);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Walk");
  a.SetBool("walking", false);
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Idle");

  a.SetTrigger("attack");
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Attack");
  EXPECT_FALSE(a.GetBool("attack")) << "a transition consumes the trigger it used";

  // Triggering again mid-attack does not restart it: any-state transitions skip their own target.
  w.Step(3);
  a.SetTrigger("attack");
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Attack");
  // The step that enters Attack also advances it, so the time is 0.1 on entry, plus 0.3 for three
  // steps, plus 0.1 for the last one. A restart would show about 0.1 instead.
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.5f, 1e-4f);
  // No transition used the second trigger, so it stays set and is still waiting when the attack
  // ends.
  EXPECT_TRUE(a.GetBool("attack"));

  // The attack leaves for Idle once its second is over; the waiting trigger then attacks again.
  w.Step(5);
  // Five more steps bring the time from 0.5 to 1.0 s, yet Attack is still current: the move to
  // Idle comes on the following step.
  EXPECT_EQ(a.currentStateName(), "Attack");
  w.Step();
  // One step takes one transition here, so Idle is visible for a step although the trigger is
  // already set.
  EXPECT_EQ(a.currentStateName(), "Idle");
  w.Step();
  EXPECT_EQ(a.currentStateName(), "Attack");
  EXPECT_TRUE(w.log().errors().empty());
}

// No step is taken, so both complaints come from the setters themselves. Repeating the same
// unknown name adds no further entry, and a setter of the wrong type leaves the bool at false.
TEST_F(AnimatorTest, UnknownParameterIsLoggedOnceAndIgnored) {
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  for (int i = 0; i < 3; ++i) a.SetBool("running", true);
  a.SetInteger("walking", 1);  // exists, but is a bool
  EXPECT_EQ(w.log().CountContaining({"running"}), 1);
  EXPECT_EQ(w.log().CountContaining({"walking", "int"}), 1);
  EXPECT_FALSE(a.GetBool("walking"));
}

// Play without a start time is harmless to call every frame: the state keeps its time and its
// behaviours hear nothing. Passing a start time, even 0, leaves and re-enters the state.
TEST_F(AnimatorTest, PlayOfTheRunningStateLeavesItRunning) {
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  std::vector<std::string> log;
  a.AddStateBehaviour<StateLog>("Attack").out = &log;
  a.Play("Attack");
  w.Step(3);
  ASSERT_NEAR(a.GetCurrentStateInfo().time, 0.3f, 1e-4f);

  a.Play("Attack");
  w.Step();
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.4f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Attack"}));

  // An explicit start time does re-enter it.
  a.Play("Attack", 0.f);
  // There is no step between Play and this check, so the re-entry, with its exit and enter calls,
  // happens inside Play.
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.f, 1e-6f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Attack", "exit Attack", "enter Attack"}));
}

// Two separate StateLog behaviours write into one list, which makes the order across states
// visible: the old state's exit comes before the new state's enter.
TEST_F(AnimatorTest, StateBehavioursHearEnterAndLeave) {
  attackClip.length = 1.f;
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  std::vector<std::string> log;
  a.AddStateBehaviour<StateLog>("Idle").out = &log;
  a.AddStateBehaviour<StateLog>("Walk").out = &log;
  w.Step();
  a.SetBool("walking", true);
  w.Step();
  a.SetBool("walking", false);
  w.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Walk", "exit Walk", "enter Idle"}));
  EXPECT_TRUE(w.log().errors().empty());
}

// One playback run and the calls expected from it. The time played is frameSeconds times frames.
struct EventCase {
  const char* name;
  bool loop;
  double frameSeconds;
  int frames;
  int hits;   // event at 0.5 s of a 1 s clip
  int steps;  // event at 0 s
};

// AnimatorTest already derives from ::testing::Test, so only the parameter interface is mixed in.
// TestWithParam would bring in a second Test base.
class AnimationEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEventTest, CallsTheMethodOncePerPass) {
  const EventCase& c = GetParam();
  AnimationClip clip;
  clip.length = 1.f;
  // The later event is listed first, so the result must not depend on the list being sorted by
  // time. The 7 is the integer handed to Hit, which the recorder writes as "Hit 7".
  clip.events = {{0.5f, "Hit", "", 0.f, 7}, {0.f, "Step", "", 0.f, 0}};
  engine::AnimatorController controller;
  controller.states = {{"Run", &clip, 1.f, c.loop, {}}};
  Animator& a = MakeAnimator(controller);
  auto& rec = a.gameObject().AddComponent<EventRecorder>();
  for (int i = 0; i < c.frames; ++i) w.StepSeconds(c.frameSeconds);
  EXPECT_EQ(rec.Count("Hit 7"), c.hits);
  EXPECT_EQ(rec.Count("Step"), c.steps);
  EXPECT_TRUE(w.log().errors().empty());
}

// The first case plays 2.4 s: hits at 0.5 and 1.5, steps at 0, 1 and 2. The second plays 2.5 s and
// also counts the hit at exactly 2.5, so an event on the closing edge belongs to that frame and is
// not repeated in the next. The third plays 2.7 s for three of each. The last runs 4 s without
// looping, so its single pass gives one of each.
INSTANTIATE_TEST_SUITE_P(Passes, AnimationEventTest,
                         ::testing::Values(EventCase{"loop_small_frames", true, 0.1, 24, 2, 3},
                                           EventCase{"loop_event_on_frame_edge", true, 0.25, 10, 3, 3},
                                           EventCase{"loop_frames_longer_than_half_a_pass", true, 0.3, 9, 3, 3},
                                           EventCase{"once_without_loop", false, 0.1, 40, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, EventWithoutReceiverIsOneError) {
  AnimationClip clip;
  clip.length = 0.5f;
  clip.events = {{0.1f, "Missing", "", 0.f, 0}};
  engine::AnimatorController controller;
  controller.states = {{"Loop", &clip, 1.f, true, {}}};
  MakeAnimator(controller);
  // Two seconds of a 0.5 s loop pass the event four times, at 0.1, 0.6, 1.1 and 1.6 s, but only
  // one entry is logged.
  w.Step(20);
  EXPECT_EQ(w.log().CountContaining({"Missing", "no receiver"}), 1);
}

// Curve paths are object names below the animator's own object, and an empty path means that
// object itself. The children's names and nesting must therefore match "Arm" and "Arm/Flag".
TEST_F(AnimatorTest, ClipPosesChildrenAndComponentFields) {
  AnimationClip clip;
  engine::ClipCurve arm{"Arm", "Transform", "localPosition", {Key(0, {0, 0, 0, 0}), Key(1, {2, 4, 0, 0})}, false};
  engine::ClipCurve glow{"", "EventRecorder", "glow", {Key(0, 0.f), Key(1, 1.f)}, false};
  engine::ClipCurve shown{"Arm/Flag", "GameObject", "active", {Key(0, 0.f), Key(0.5f, 1.f)}, false};
  clip.curves = {arm, glow, shown};
  engine::AnimatorController controller;
  controller.states = {{"Swing", &clip, 1.f, false, {}}};
  Animator& a = MakeAnimator(controller);
  auto& rec = a.gameObject().AddComponent<EventRecorder>();
  engine::GameObject& armObject = w.Make("Arm", &a.gameObject());
  engine::GameObject& flag = w.Make("Flag", &armObject);

  w.Step(4);  // 0.4 s
  // Vector and float curves blend linearly between keys: at 0.4 s, x is 0.4 * 2 = 0.8, y is 0.4 *
  // 4 = 1.6 and glow is 0.4.
  EXPECT_NEAR(armObject.transform().localPosition().x, 0.8f, 1e-4f);
  EXPECT_NEAR(armObject.transform().localPosition().y, 1.6f, 1e-4f);
  EXPECT_NEAR(rec.glow, 0.4f, 1e-4f);
  // A linear blend of the active keys would already be at 0.8 here, but the flag is still off. It
  // is on at 0.6 s, after the key at 0.5 s.
  EXPECT_FALSE(flag.activeSelf());
  w.Step(2);
  EXPECT_TRUE(flag.activeSelf());
  w.Step(10);  // past the end: holds the last key
  EXPECT_NEAR(armObject.transform().localPosition().x, 2.f, 1e-4f);
  EXPECT_TRUE(w.log().errors().empty());
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnward) {
  AnimationClip clip;
  clip.curves = {{"", "Transform", "localPosition", {Key(0, {0, 0, 0, 0}), Key(1, {0, 0, 2, 0})}, false}};
  engine::AnimatorController controller;
  controller.states = {{"Run", &clip, 1.f, true, {}}};
  Animator& a = MakeAnimator(controller);
  a.applyRootMotion = true;
  a.transform().SetLocalPosition({5, 0, 0});
  a.transform().SetLocalEulerAngles({0, 90, 0});  // facing +X
  w.Step(25);  // 2.5 laps
  // Each lap moves 2 units along the object's own forward axis, so 2.5 laps add 5 to the starting
  // x of 5. If the motion were reset at every loop, only the last half lap would count and x would
  // be 6.
  EXPECT_NEAR(a.transform().localPosition().x, 10.f, 1e-3f);
  EXPECT_NEAR(a.transform().localPosition().z, 0.f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedScalesStateTime) {
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  a.speed = 2.f;
  controller->states[0].speed = 0.5f;
  w.Step(3);
  // Animator speed and state speed multiply: 2 * 0.5 * 0.1 s * 3 steps = 0.3 s. The state at index
  // 0 is Idle, the default one.
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.3f, 1e-4f);
  a.speed = 0.f;
  w.Step(3);
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.3f, 1e-4f);
}

}  // namespace

namespace {

// The type picks which value is used: intValue for Int, floatValue for Float. The other one is
// ignored.
struct ConditionCase {
  const char* name;
  engine::AnimatorParameterType type;
  engine::ConditionMode mode;
  float threshold;
  int intValue;
  float floatValue;
  bool moves;
};

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// One transition A -> B on one condition over the parameter "p".
TEST_P(ConditionTest, TransitionFollowsTheCondition) {
  const ConditionCase& c = GetParam();
  engine::AnimatorController controller;
  controller.parameters = {{"p", c.type}};
  controller.states = {{"A", {}, 1.f, true, {}}, {"B", {}, 1.f, true, {}}};
  controller.transitions = {Transition("A", "B", {{"p", c.mode, c.threshold}})};
  Animator& a = MakeAnimator(controller);
  // Only the setter that matches the parameter's type is called, since a mismatched one logs a
  // complaint and changes nothing.
  if (c.type == engine::AnimatorParameterType::Int) a.SetInteger("p", c.intValue);
  if (c.type == engine::AnimatorParameterType::Float) a.SetFloat("p", c.floatValue);
  // B has no way out, so the second step cannot undo a move.
  w.Step(2);
  EXPECT_EQ(a.currentStateName(), c.moves ? "B" : "A");
  EXPECT_TRUE(w.log().errors().empty());
}

using PT = engine::AnimatorParameterType;
using CM = engine::ConditionMode;
// The rows with the value equal to the threshold pin down that Greater and Less are strict.
INSTANTIATE_TEST_SUITE_P(Modes, ConditionTest,
                         ::testing::Values(ConditionCase{"int_equals", PT::Int, CM::Equals, 2, 2, 0, true},
                                           ConditionCase{"int_equals_other", PT::Int, CM::Equals, 2, 3, 0, false},
                                           ConditionCase{"int_not_equals", PT::Int, CM::NotEquals, 2, 3, 0, true},
                                           ConditionCase{"int_greater", PT::Int, CM::Greater, 2, 3, 0, true},
                                           ConditionCase{"int_greater_equal", PT::Int, CM::Greater, 2, 2, 0, false},
                                           ConditionCase{"float_less", PT::Float, CM::Less, 0.5f, 0, 0.25f, true},
                                           ConditionCase{"float_less_equal", PT::Float, CM::Less, 0.5f, 0, 0.5f, false},
                                           ConditionCase{"float_greater", PT::Float, CM::Greater, 0.5f, 0, 0.75f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, BadControllerEntriesAreLoggedAndLeftOut) {
  engine::AnimatorController controller;
  controller.SetAssetPath("anim/broken.asset.yaml");
  controller.parameters = {{"flag", engine::AnimatorParameterType::Bool}};
  controller.states = {{"A", {}, 1.f, true, {}}};
  // The first entry targets a state that does not exist, and the second asks for Greater on a
  // bool. Each must be dropped with one entry naming the asset.
  controller.transitions = {Transition("A", "Nowhere", {}),
                            Transition("A", "A", {{"flag", engine::ConditionMode::Greater, 1}})};
  controller.defaultState = "Missing";
  Animator& a = MakeAnimator(controller);
  w.Step();
  // With the default state missing, play falls back to A, the only state there is.
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_EQ(w.log().CountContaining({"anim/broken.asset.yaml", "Nowhere"}), 1);
  EXPECT_EQ(w.log().CountContaining({"anim/broken.asset.yaml", "flag"}), 1);
  EXPECT_EQ(w.log().CountContaining({"anim/broken.asset.yaml", "Missing"}), 1);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, MissingClipTargetIsOneWarningHoweverOftenTheStateIsEntered) {
  AnimationClip clip;
  clip.curves = {{"Ghost", "Transform", "localPosition", {Key(0, glm::vec4(0.f)), Key(1, glm::vec4(1.f))}, false}};
  engine::AnimatorController controller;
  controller.states = {{"Float", &clip, 1.f, true, {}}};
  Animator& a = MakeAnimator(controller);
  for (int i = 0; i < 5; ++i) {
    // The explicit start time forces a fresh entry on each pass, so the state is entered five
    // times for one warning.
    a.Play("Float", 0.f);
    w.Step();
  }
  EXPECT_EQ(w.log().CountContaining({"Ghost"}), 1);
}

}  // namespace

namespace {

// A system like the scene manager that activates a scene at the end of the frame.
struct ActivatingSystem : engine::WorldSystem {
  int order() const override { return 900; }
  void EndOfFrame(engine::World&) override {
    ++calls;
    if (pending) {
      // The object becomes active in the middle of this system's phase. Clearing the pointer
      // afterwards makes it happen once.
      pending->SetActive(true);
      pending = nullptr;
    }
  }
  engine::GameObject* pending = nullptr;
  int calls = 0;
};

TEST_F(AnimatorTest, FirstAnimatorEnabledInsideAnotherSystemsPhaseLeavesItIntact) {
  auto controller = WalkAttackController(attackClip);
  auto& system = w->AddSystem<ActivatingSystem>();
  engine::GameObject& o = w.Make("Runner");
  // Switched off before the Animator is added, so the animator is first enabled inside EndOfFrame.
  // The call counts then show that the activating system still ran exactly once in each frame.
  o.SetActive(false);
  o.AddComponent<Animator>().controller = controller.get();
  system.pending = &o;
  w.Step();
  EXPECT_EQ(system.calls, 1);
  w.Step();
  EXPECT_EQ(system.calls, 2);
  EXPECT_EQ(o.GetComponent<Animator>()->currentStateName(), "Idle");
}

}  // namespace

namespace {

struct Throwing : engine::StateMachineBehaviour {
  VESK_TYPE(Throwing, engine::StateMachineBehaviour)
  void OnStateEnter(Animator&, const engine::AnimatorStateInfo&) override { throw std::runtime_error("boom"); }
};

TEST_F(AnimatorTest, ThrowingStateBehaviourIsOneErrorAndPlayGoesOn) {
  auto controller = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*controller);
  a.AddStateBehaviour<Throwing>("Walk");
  a.SetBool("walking", true);
  w.Step(3);  // the first frame enters Idle and leaves it at once
  EXPECT_EQ(a.currentStateName(), "Walk");
  // The step that moves to Walk already advances it, so three steps give 0.3 s even though
  // OnStateEnter threw on the way in.
  EXPECT_NEAR(a.GetCurrentStateInfo().time, 0.3f, 1e-4f);
  EXPECT_EQ(w.log().CountContaining({"/Clown", "OnStateEnter", "boom"}), 1);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
  auto controller = WalkAttackController(attackClip);
  Animator& game = MakeAnimator(*controller);
  Animator& menu = MakeAnimator(*controller);
  menu.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  // The time scale is global, so it is set back to 1 after the steps to keep the pause out of
  // later tests.
  engine::Time::SetTimeScale(0.f);
  w.Step(3);
  engine::Time::SetTimeScale(1.f);
  // Both animators share one controller, yet each keeps its own state time.
  EXPECT_NEAR(game.GetCurrentStateInfo().time, 0.f, 1e-6f);
  EXPECT_NEAR(menu.GetCurrentStateInfo().time, 0.3f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(AnimatorTest, BehavioursAddedInCodeSurviveAControllerSwap) {
  auto first = WalkAttackController(attackClip);
  auto second = WalkAttackController(attackClip);
  Animator& a = MakeAnimator(*first);
  std::vector<std::string> log;
  a.AddStateBehaviour<StateLog>("Idle").out = &log;
  w.Step();
  a.controller = second.get();
  w.Step();
  // Behaviours added in code are attached by state name and carry over to the new controller's
  // Idle. The swap starts that controller afresh, so there is a second enter with no exit before
  // it.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "enter Idle"}));
  EXPECT_NE(a.GetBehaviour<StateLog>(), nullptr);
}

}  // namespace
