/*
 * Drives a scroll stepper wired to one bar and two buttons, without a scene. A step sets
 * targetValue, kept within 0 to 1, and starts a routine that moves the bar by a fraction of the
 * remaining distance per frame. The moveRoutine handle is the sign that a glide is under way, and
 * the tests poll it to learn when the bar has settled. Pausing, restarting and deactivating are
 * each tried in the middle of a glide, where the handle, the target and the bar's value can
 * disagree.
 */
#include "game/ui/scroll_bar_incrementer.h"

#include "animation_world.h"
#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/scrollbar.h"

#include <cmath>

namespace {

using ZENKTOOLS::Utils::MiniComponents::UI::ScrollBarIncrementer;

class ScrollStepperTest : public ui_testing::AnimationTest {
 protected:
  // The references are set after AddComponent, so the stepper has to read them when it is used and
  // not when it is created.
  ScrollStepperTest() {
    bar = &Widget("Bar").AddComponent<engine::Scrollbar>();
    forward = &Widget("Forward").AddComponent<engine::Button>();
    backward = &Widget("Backward").AddComponent<engine::Button>();
    stepper = &Widget("Stepper").AddComponent<ScrollBarIncrementer>();
    stepper->scrollBar = bar;
    stepper->incrementButton = forward;
    stepper->decrementButton = backward;
  }
  // Steps until the glide ends; the frames it took, or -1 within `max`.
  int Glide(int max = 200) {
    // The handle is looked at before each step, so a glide that is already over gives 0. One that
    // ends on the very last step still gives -1, because nothing looks again after it.
    for (int frame = 0; frame < max; ++frame) {
      if (!stepper->moveRoutine) return frame;
      w.Step();
    }
    return -1;
  }
  engine::Scrollbar* bar = nullptr;
  engine::Button* forward = nullptr;
  engine::Button* backward = nullptr;
  ScrollBarIncrementer* stepper = nullptr;
};

TEST_F(ScrollStepperTest, StepsGlideToTheirTargetWithinTheRange) {
  struct Case {
    float start;
    bool increment;
    float step;
    float target;
  };
  const Case cases[] = {
      {0.9f, true, 0.25f, 1.f},  // not beyond the end
      {0.1f, false, 0.25f, 0.f},
      {0.5f, true, 0.25f, 0.75f},
      {0.5f, false, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.increment ? " + " : " - ") << c.step);
    // The previous case's glide has ended by now, so no routine is left to pull the bar away from
    // this start value.
    bar->SetValue(c.start);
    if (c.increment) stepper->Increment(c.step);
    else stepper->Decrement(c.step);
    // The target is clamped as soon as the step is asked for: 0.9 + 0.25 = 1.15 becomes 1, and 0.1
    // - 0.25 = -0.15 becomes 0.
    EXPECT_FLOAT_EQ(stepper->targetValue, c.target);
    EXPECT_GE(Glide(), 0);
    EXPECT_NEAR(bar->value(), c.target, 1e-5f);
    EXPECT_GE(bar->value(), 0.f);
    EXPECT_LE(bar->value(), 1.f);
  }
}

TEST_F(ScrollStepperTest, EachFrameClosesTheSameFractionOfWhatIsLeft) {
  w.StepSeconds(1.0 / 60.0);  // so the first step inside the click sees a 60 fps delta
  stepper->Increment(0.6f);   // speed 10 at 60 fps: a sixth of the remaining distance per frame
  // The click itself makes the first move: a sixth of 0.6 puts the bar at 0.1 and leaves 0.5
  // before any further frame has run.
  float left = 0.6f - bar->value();
  EXPECT_NEAR(left, 0.6f * 5.f / 6.f, 1e-5f);
  for (int frame = 0; frame < 5; ++frame) {
    w.StepSeconds(1.0 / 60.0);
    const float now = 0.6f - bar->value();
    // The ratio is compared, not the distance, since the moves shrink: 0.5 left becomes about
    // 0.417, then about 0.347.
    EXPECT_NEAR(now / left, 5.f / 6.f, 1e-3f) << "frame " << frame;
    left = now;
  }
}

TEST_F(ScrollStepperTest, WithTheGamePausedAGlideWaitsWithoutEnding) {
  engine::Time::SetTimeScale(0.f);
  stepper->Increment(0.5f);
  w.Step(20);
  // With no scaled time passing, a frame closes none of the distance. Such a frame must not be
  // taken for arrival, so the handle has to stay set for the glide to go on later.
  EXPECT_EQ(bar->value(), 0.f);
  EXPECT_TRUE(stepper->moveRoutine);
  engine::Time::SetTimeScale(1.f);
  EXPECT_GE(Glide(), 0);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
}

TEST_F(ScrollStepperTest, ANewStepRestartsTheGlideFromWhereTheBarIs) {
  stepper->Increment(0.8f);
  w.StepSeconds(1.0 / 60.0);
  w.StepSeconds(1.0 / 60.0);
  const float midway = bar->value();
  // Two frames at a sixth each leave 25/36 of 0.8, so the bar stands at about 0.244 or beyond.
  // Taking off 0.1 therefore stays clear of the clamp at 0, and the first glide is still
  // unfinished when it is replaced.
  ASSERT_GT(midway, 0.f);
  ASSERT_LT(midway, 0.8f);
  // Copied now because the next step overwrites moveRoutine.
  const engine::RoutineHandle first = stepper->moveRoutine;
  stepper->Decrement(0.1f);
  EXPECT_FALSE(w->routines().IsRunning(first));
  // The new target counts from the bar's present value, not from the old target, which would have
  // given 0.7.
  EXPECT_FLOAT_EQ(stepper->targetValue, midway - 0.1f);
  EXPECT_GE(Glide(), 0);
  EXPECT_NEAR(bar->value(), midway - 0.1f, 1e-5f);
  EXPECT_EQ(w->routines().count(), 0u) << "one glide at a time";
}

TEST_F(ScrollStepperTest, DeactivationStopsTheGlideAndTheNextStepStartsAfresh) {
  stepper->Increment(0.5f);
  stepper->gameObject().SetActive(false);
  // Read after the click and the deactivation, since the click may already have moved the bar.
  const float held = bar->value();
  w.Step(5);
  EXPECT_EQ(bar->value(), held);
  EXPECT_TRUE(stepper->moveRoutine) << "the stale handle is kept";
  stepper->gameObject().SetActive(true);
  // The stale handle must not make the stepper believe that a glide is running, or this step would
  // be lost. The old target of 0.5 is dropped as well.
  stepper->Increment(0.1f);
  EXPECT_GE(Glide(), 0);
  EXPECT_NEAR(bar->value(), held + 0.1f, 1e-5f);
}

TEST_F(ScrollStepperTest, ButtonsGreyOutAtTheirEndOfTheRange) {
  struct Case {
    glm::vec2 position;
    bool forwardLive, backwardLive;
  };
  const Case cases[] = {
      {{0.995f, 0.3f}, false, true},
      {{0.5f, 0.f}, true, true},
      {{0.005f, 1.f}, true, false},
      {{0.99f, 0.5f}, false, true},  // the bounds themselves count as the end
      {{0.01f, 0.5f}, true, false},
      {{0.5f, 2.f}, true, true},     // the second component is ignored
  };
  // The buttons keep their state from row to row, so each call has to set both: the second row
  // must re-enable the forward button that the first greyed.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
    stepper->SetButtonsStatus(c.position);
    EXPECT_EQ(forward->interactable(), c.forwardLive);
    EXPECT_EQ(backward->interactable(), c.backwardLive);
  }
}

TEST_F(ScrollStepperTest, ScenesBindTheButtons) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("ScrollBarIncrementer");
  ASSERT_NE(type, nullptr);
  const engine::MethodInfo* increment = type->FindMethod("Increment");
  ASSERT_NE(increment, nullptr);
  bar->SetValue(0.2f);
  // Called by name through the type registry with a boxed argument, not through the C++ method;
  // 0.2 + 0.3 gives the target 0.5.
  increment->call(*stepper, engine::Value(0.3f));
  EXPECT_FLOAT_EQ(stepper->targetValue, 0.5f);
  for (const char* field : {"scrollBar", "speed", "incrementButton", "decrementButton"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
}

}  // namespace
