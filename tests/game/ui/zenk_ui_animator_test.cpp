/*
 * Checks the life of a UI animation through a probe that records its template steps and finishes
 * on request. A run goes from Play, at once or through a delay routine, into per-frame updates,
 * and leaves them by pause, stop, completion or disabling. Two things describe its state together:
 * ShouldPlay says that a run exists, and a speed of 0 freezes it, so IsPlaying needs both. Wrap
 * mode decides whether an ended run is held or rewound to the state captured at creation. The
 * fixture's hook counters are shared by all animators a test makes.
 */
#include "game/ui/zenk_ui_animator.h"

#include "animation_world.h"
#include "engine/core/type_info.h"
#include "engine/math/rotations.h"

#include <string>
#include <vector>

namespace {

using ui_testing::AnimationTest;
using ui_testing::HookCount;
using ZENKTOOLS::UI::UIAnimationWrapMode;
using ZENKTOOLS::UI::ZenkUIAnimator;

// An animation that only records its template steps and can finish on demand.
class ProbeAnimator : public ZenkUIAnimator {
  VESK_TYPE(ProbeAnimator, ZenkUIAnimator)

  std::vector<std::string> steps;
  // Counts the frames in which the animation advanced, not the world's frames, so it stands still
  // during a delay or a pause.
  int playingFrames = 0;
  bool finishNow = false;

  void SetSpeedValues() override {
    ZenkUIAnimator::SetSpeedValues();
    steps.push_back("SetSpeedValues");
  }
  // This step and the next only record their names and do not call the base, so the probe itself
  // never moves the rectangle.
  void UpdateTargetValues() override { steps.push_back("UpdateTargetValues"); }
  void UpdateDifferenceValues() override { steps.push_back("UpdateDifferenceValues"); }
  void UpdateCurrentValues() override {
    ZenkUIAnimator::UpdateCurrentValues();
    steps.push_back("UpdateCurrentValues");
    ++playingFrames;
  }
  void HandleAnimationCompletion() override {
    steps.push_back("HandleAnimationCompletion");
    if (finishNow) {
      // Cleared before completing, so one request gives one completion even if the run goes on
      // afterwards.
      finishNow = false;
      CompleteAnimation();
    }
  }
  // The clock going back, as a device clock may.
  void RewindRealClock(double seconds) { previousRealTime += seconds; }
};

class AnimatorTest : public AnimationTest {
 protected:
  // Settings and listeners go in before activation, because enabling reads playOnAwake and may
  // start the run. Set any later, they would miss that start.
  ProbeAnimator& Make(bool playOnAwake, float timeToStart = 0.f, bool unscaled = true) {
    engine::GameObject& o = Unborn();
    auto& a = o.AddComponent<ProbeAnimator>();
    a.playOnAwake = playOnAwake;
    a.timeToStart = timeToStart;
    a.useUnscaledTimeScale = unscaled;
    started.Listen(a.onAnimationStart);
    finished.Listen(a.onAnimationFinished);
    paused.Listen(a.onAnimationPaused);
    resumed.Listen(a.onAnimationResumed);
    o.SetActive(true);
    return a;
  }
  HookCount started, finished, paused, resumed;
};

TEST_F(AnimatorTest, EachPlayingFrameRunsTheTemplateStepsInOrder) {
  ProbeAnimator& a = Make(false);
  a.Play();
  w.Step();
  EXPECT_EQ(a.steps, (std::vector<std::string>{"SetSpeedValues", "UpdateTargetValues", "UpdateDifferenceValues",
                                               "UpdateCurrentValues", "HandleAnimationCompletion"}));
  // One frame of 0.125 s at speed 1.
  EXPECT_FLOAT_EQ(a.AnimationTime(), 0.125f);
}

TEST_F(AnimatorTest, PlayStartsAtOnceWhileADelayOfZeroStartsOnALaterFrame) {
  ProbeAnimator& now = Make(false);
  now.Play();
  EXPECT_TRUE(now.IsPlaying());
  EXPECT_TRUE(now.ShouldPlay());
  EXPECT_EQ(started.count, 1);

  // Both animators report to the same counter, so the first one's start is cleared before the
  // second is made.
  started.count = 0;
  ProbeAnimator& awake = Make(true, 0.f);  // enabling with playOnAwake: Play(0) through the routine
  // While the start routine waits, no run exists yet: ShouldPlay is false too, unlike in a pause.
  EXPECT_FALSE(awake.ShouldPlay());
  EXPECT_FALSE(awake.IsPlaying());
  EXPECT_EQ(started.count, 0);
  w.Step();
  EXPECT_TRUE(awake.IsPlaying());
  EXPECT_EQ(started.count, 1);
  EXPECT_EQ(awake.playingFrames, 0) << "the routine phase comes after this frame's update";
  w.Step();
  EXPECT_EQ(awake.playingFrames, 1);
}

struct DelayCase {
  bool unscaled;
  float timeScale;
  bool startsAfterASecond;
};

TEST_F(AnimatorTest, TheStartDelayRunsInRealOrScaledTime) {
  const DelayCase cases[] = {
      {true, 1.f, true},
      {true, 0.f, true},    // real time goes on while the game is paused
      {false, 1.f, true},
      {false, 0.f, false},  // scaled time stands still
      {false, 0.5f, false}, // only half a second of game time has passed
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unscaled " << c.unscaled << " timeScale " << c.timeScale);
    engine::Time::SetTimeScale(c.timeScale);
    ProbeAnimator& a = Make(true, 1.f, c.unscaled);
    // Seven frames stay below the delay of 1 s and nine pass it in real time. At half scale the
    // nine amount to only 0.5625 s of game time, so that case is still waiting.
    w.Step(7);  // 0.875 s
    EXPECT_FALSE(a.IsPlaying());
    w.Step(2);  // 1.125 s
    EXPECT_EQ(a.IsPlaying(), c.startsAfterASecond);
    engine::Time::SetTimeScale(1.f);
  }
}

TEST_F(AnimatorTest, PauseAndResume) {
  ProbeAnimator& a = Make(false);
  // Set after Make, so the speed captured at creation remains 1.
  a.speed = -1.f;  // running reversed ...
  a.Play();
  w.Step(2);
  a.Pause();
  EXPECT_EQ(a.speed, 0.f);
  EXPECT_FALSE(a.IsPlaying());
  // A paused run is one with ShouldPlay true and speed 0. Resume relies on this to carry on
  // without a new start.
  EXPECT_TRUE(a.ShouldPlay());
  EXPECT_EQ(paused.count, 1);
  const int frames = a.playingFrames;
  w.Step(3);
  EXPECT_EQ(a.playingFrames, frames);

  a.Resume();  // ... resumes forwards, at the speed captured at creation
  EXPECT_EQ(a.speed, 1.f);
  EXPECT_TRUE(a.IsPlaying());
  EXPECT_EQ(resumed.count, 1);
  w.Step();
  EXPECT_EQ(a.playingFrames, frames + 1);
}

TEST_F(AnimatorTest, StopHoldsOrRewindsByWrapMode) {
  for (UIAnimationWrapMode mode : {UIAnimationWrapMode::Hold, UIAnimationWrapMode::Loop}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ProbeAnimator& a = Make(false);
    a.wrapMode = mode;
    a.Play();
    w.Step(2);
    engine::RectTransform& rt = *a.RectTransform();
    rt.SetAnchoredPosition({30.f, 40.f});  // moved by other code meanwhile
    rt.SetLocalScale({2.f, 2.f, 2.f});
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
    if (mode == UIAnimationWrapMode::Hold) {
      // Stopping in Hold leaves the same state as a pause, so the run can be resumed later.
      EXPECT_TRUE(a.ShouldPlay());
      EXPECT_EQ(a.speed, 0.f);
      EXPECT_EQ(rt.anchoredPosition(), glm::vec2(30.f, 40.f)) << "keeps its state";
    } else {
      EXPECT_FALSE(a.ShouldPlay());
      // Rewinding has to bring back a speed other than 0, or the next Play would start a frozen
      // run.
      EXPECT_EQ(a.speed, 1.f);
      EXPECT_EQ(a.AnimationTime(), 0.f);
      EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0.f)) << "back to the captured state";
      EXPECT_EQ(rt.localScale(), glm::vec3(1.f));
    }
  }
}

TEST_F(AnimatorTest, CompletionRaisesFinishedThenHoldsOrRewinds) {
  for (UIAnimationWrapMode mode : {UIAnimationWrapMode::Hold, UIAnimationWrapMode::Loop}) {
    SCOPED_TRACE(static_cast<int>(mode));
    finished.count = 0;
    ProbeAnimator& a = Make(false);
    a.wrapMode = mode;
    a.autoReverse = true;
    a.Play();
    a.finishNow = true;
    w.Step();
    EXPECT_EQ(finished.count, 1);
    // The reverse flag is only a request: the speed has not turned yet, as the check on it below
    // shows.
    EXPECT_TRUE(a.reverse) << "autoReverse asks for the next run to go backwards";
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_EQ(a.ShouldPlay(), mode == UIAnimationWrapMode::Hold);
    EXPECT_EQ(a.speed, mode == UIAnimationWrapMode::Hold ? 0.f : 1.f);
    w.Step(3);
    EXPECT_EQ(a.playingFrames, 1) << "neither mode restarts by itself";

    // Played again (a held run resumes, a rewound one plays): the pending reversal turns the
    // speed round once.
    if (mode == UIAnimationWrapMode::Hold) a.Resume();
    else a.Play();
    // Two frames, so that a flag left set would show: the speed would turn to -1 in one frame and
    // back to 1 in the next.
    w.Step(2);
    EXPECT_EQ(a.speed, -1.f);
    EXPECT_FALSE(a.reverse);
  }
}

TEST_F(AnimatorTest, DisablingRewindsUnlessApplyRootMotion) {
  for (bool rootMotion : {false, true}) {
    SCOPED_TRACE(rootMotion);
    started.count = 0;
    ProbeAnimator& a = Make(true);
    // Set after the run was requested, which is early enough because the flag matters only when
    // the animator is disabled.
    a.applyRootMotion = rootMotion;
    // The first frame lets the start routine run, and the second is the first playing one.
    w.Step(2);
    ASSERT_TRUE(a.IsPlaying());
    a.RectTransform()->SetAnchoredPosition({5.f, 5.f});
    a.SetEnabled(false);
    EXPECT_EQ(a.IsPlaying(), rootMotion);
    EXPECT_EQ(a.RectTransform()->anchoredPosition(), rootMotion ? glm::vec2(5.f) : glm::vec2(0.f));
    a.SetEnabled(true);
    w.Step(2);
    // Rewound: enabling starts a new run. Still playing: enabling leaves it be.
    EXPECT_TRUE(a.IsPlaying());
    // The counter was cleared before Make, so the first start counts 1. A rewound animator starts
    // again on enabling and makes it 2, while one that kept playing adds nothing.
    EXPECT_EQ(started.count, rootMotion ? 1 : 2);
  }
}

TEST_F(AnimatorTest, RealTimeDeltaCoversTheWholeDisabledTimeAndNeverGoesNegative) {
  // Play is never called here: the clock is sampled in each enabled frame, whether or not a run
  // exists.
  ProbeAnimator& a = Make(false);
  w.Step();
  EXPECT_FLOAT_EQ(a.DeltaTime(), 0.125f);
  engine::Time::SetTimeScale(0.f);
  w.Step();
  EXPECT_FLOAT_EQ(a.DeltaTime(), 0.125f) << "real time, whatever the time scale";

  a.SetEnabled(false);
  w.Step(8);
  a.SetEnabled(true);
  w.Step();
  // The eight disabled frames add up to 1 s, and the enabled one after them adds 0.125 s.
  EXPECT_FLOAT_EQ(a.DeltaTime(), 1.125f) << "samples are taken only while enabled";

  a.RewindRealClock(1.0);
  w.Step();
  // The stored sample now lies 1 s too late, so the plain difference would be 0.125 - 1 = -0.875,
  // which is cut off at 0.
  EXPECT_EQ(a.DeltaTime(), 0.f);

  a.useUnscaledTimeScale = false;
  engine::Time::SetTimeScale(0.5f);
  w.Step();
  // Scaled time is used now: 0.125 s at half speed.
  EXPECT_FLOAT_EQ(a.DeltaTime(), 0.0625f);
}

TEST_F(AnimatorTest, ScenesConfigureItAndBindItsOperations) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("ZenkUIAnimator");
  ASSERT_NE(type, nullptr);
  // Scene texts name these members as strings, so renaming one in the registration breaks scenes
  // without any compile error.
  for (const char* field : {"speed", "wrapMode", "playOnAwake", "timeToStart", "useUnscaledTimeScale", "autoReverse",
                            "reverse", "applyRootMotion", "onAnimationStart", "onAnimationFinished",
                            "onAnimationPaused", "onAnimationResumed"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  for (const char* method : {"Play", "Pause", "Resume", "Stop", "ResetProcessedData"})
    EXPECT_NE(type->FindMethod(method), nullptr) << method;
  const engine::EnumInfo* wrap = engine::TypeRegistry::Instance().FindEnum("UIAnimationWrapMode");
  ASSERT_NE(wrap, nullptr);
  EXPECT_EQ(*wrap->Find("Loop"), 1);
}

}  // namespace
