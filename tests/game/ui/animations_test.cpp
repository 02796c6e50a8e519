// The concrete animations: counting text, fill and transform.
#include "animation_world.h"
#include "engine/math/rotations.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/zenk_ui_fill_animation.h"
#include "game/ui/zenk_ui_text_counting_animation.h"
#include "game/ui/zenk_ui_transform_animation.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using ui_testing::AnimationTest;
using ui_testing::HookCount;
using ui_testing::kFrame;
using ZENKTOOLS::UI::FillType;
using ZENKTOOLS::UI::UIAnimationWrapMode;
using ZENKTOOLS::UI::ZenkUIAnimator;
using ZENKTOOLS::UI::ZenkUIFillAnimation;
using ZENKTOOLS::UI::ZenkUITextCountingAnimation;
using ZENKTOOLS::UI::ZenkUITransformAnimation;

// Each builder sets up its animation on an inactive object and activates it last, so the component
// is created with its fields already set. playOnAwake is off, which leaves the start to the test's
// own Play. One step is 1/8 s, so a speed of 1 covers the whole way in 8 frames.
class AnimationsTest : public AnimationTest {
 protected:
  // Steps until the animation's finished hook fires; the frame it fired in (1-based), or empty
  // within `maxFrames`.
  std::optional<int> FramesToFinish(ZenkUIAnimator& a, int maxFrames = 80) {
    HookCount done;
    done.Listen(a.onAnimationFinished);
    // The hook is read after each step, so the result includes the completing frame: an animation
    // whose fraction reaches 1 on frame 8 and sees its arrival one frame later returns 9.
    for (int frame = 1; frame <= maxFrames; ++frame) {
      w.Step();
      if (done.count > 0) return frame;
    }
    return std::nullopt;
  }

  ZenkUITextCountingAnimation& Counter(float from, float to, float countSpeed, bool whole = false) {
    engine::GameObject& o = Unborn("Count");
    text = &o.AddComponent<engine::Text>();
    auto& c = o.AddComponent<ZenkUITextCountingAnimation>();
    c.currentValue = from;
    c.targetValue = to;
    c.countSpeed = countSpeed;
    c.useWholeNumbers = whole;
    c.playOnAwake = false;
    o.SetActive(true);
    return c;
  }
  ZenkUIFillAnimation& Fill(FillType type, float start, float offset, float fillSpeed) {
    engine::GameObject& o = Unborn("Fill");
    if (type == FillType::Image) {
      image = &o.AddComponent<engine::Image>();
      image->SetFillAmount(start);
    } else {
      slider = &o.AddComponent<engine::Slider>();
      slider->SetMaxValue(2.f);
      slider->SetValue(start);
    }
    auto& f = o.AddComponent<ZenkUIFillAnimation>();
    f.fillType = type;
    f.targetfilloffSet = offset;
    f.fillSpeed = fillSpeed;
    f.playOnAwake = false;
    o.SetActive(true);
    return f;
  }
  ZenkUITransformAnimation& Mover(glm::vec3 position, glm::vec3 rotation, glm::vec3 scale) {
    engine::GameObject& o = Unborn("Mover");
    // A start away from the origin tells an offset from an absolute target: adding (40, -20) must
    // end at (50, 0).
    Rect(o).SetAnchoredPosition({10.f, 20.f});
    auto& t = o.AddComponent<ZenkUITransformAnimation>();
    t.targetPositionOffset = position;
    t.targetRotationOffset = rotation;
    t.targetScaleOffset = scale;
    t.playOnAwake = false;
    o.SetActive(true);
    return t;
  }
  // An image takes precedence whenever its pointer is set, even if a slider was built later.
  [[nodiscard]] float Fill() const { return image ? image->fillAmount() : slider->value(); }

  engine::Text* text = nullptr;
  engine::Image* image = nullptr;
  engine::Slider* slider = nullptr;
};

// ---- counting text

TEST_F(AnimationsTest, CountShowsTheTargetAfterTwoSecondsAndCompletesTheFrameAfter) {
  // Both directions pass 50 halfway, since 8 frames × 1/16 is half the count. After 15 frames it
  // stands at 93.75 or 6.25, frame 16 reaches the target, and frame 17 is the first to find no
  // difference left, which ends the play.
  for (auto [from, to] : {std::pair{0.f, 100.f}, std::pair{100.f, 0.f}}) {
    SCOPED_TRACE(from);
    ZenkUITextCountingAnimation& c = Counter(from, to, 0.5f);  // 1/16 of the count per frame
    c.Play();
    w.Step(8);
    EXPECT_EQ(text->text(), "50");
    w.Step(7);
    EXPECT_NE(text->text(), to == 100.f ? "100" : "0");
    w.Step();  // 2 s
    EXPECT_EQ(text->text(), to == 100.f ? "100" : "0");
    EXPECT_TRUE(c.IsPlaying()) << "the difference is taken before the step";
    w.Step();
    EXPECT_FALSE(c.IsPlaying());
  }
}

// Ties go to the even neighbour: 0.5 shows 0, 1.5 and 2.5 both show 2, and 3.5 shows 4. Rounding
// half up would give 1 for 0.5 and 3 for 2.5.
TEST_F(AnimationsTest, CountShowsWholeNumbersHalvesToEvenOrFullDecimals) {
  // 1/8 of a count from 0 to 4 per frame: 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4.
  const std::vector<std::string> whole = {"0", "1", "2", "2", "2", "3", "4", "4"};
  const std::vector<std::string> decimal = {"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"};
  for (bool useWhole : {true, false}) {
    SCOPED_TRACE(useWhole);
    ZenkUITextCountingAnimation& c = Counter(0.f, 4.f, 1.f, useWhole);
    c.Play();
    for (std::size_t frame = 0; frame < whole.size(); ++frame) {
      w.Step();
      EXPECT_EQ(text->text(), (useWhole ? whole : decimal)[frame]) << "frame " << frame + 1;
    }
  }
  ZenkUITextCountingAnimation& down = Counter(0.f, -5.f, 1.f, true);  // -2.5 halfway
  down.Play();
  w.Step(4);
  // The rounding lands in currentValue itself, not only in the text: 4/8 of -5 is -2.5, which ties
  // to -2.
  EXPECT_EQ(down.currentValue, -2.f);
}

TEST_F(AnimationsTest, ACountBetweenFractionalNumbersStillCompletes) {
  // 0.1 + (0.7 − 0.1) × 1 is not 0.7 in floats; the end of the count shows the target itself.
  ZenkUITextCountingAnimation& c = Counter(0.1f, 0.7f, 0.3f);
  // Each frame adds 0.3 × 1/8 = 0.0375 to the fraction, so it passes 1 on frame 27, well inside
  // the 80 frames allowed. The exact comparisons below hold only if the end value is assigned, not
  // interpolated.
  c.Play();
  const std::optional<int> frames = FramesToFinish(c);
  ASSERT_TRUE(frames.has_value());
  EXPECT_EQ(c.currentValue, 0.7f);
  EXPECT_EQ(text->text(), "0.7");
}

TEST_F(AnimationsTest, CountAdvancesInScaledTimeWhileTheStartDelayRunsInRealTime) {
  ZenkUITextCountingAnimation& c = Counter(0.f, 100.f, 1.f);
  c.timeToStart = 0.25f;
  // At scale 0 the 0.25 s delay still runs out after 2 frames, yet ten more frames leave CountTime
  // at 0. Back at scale 1, two frames make 2/8 of 100, hence 25.
  engine::Time::SetTimeScale(0.f);
  c.Play(c.timeToStart);
  w.Step(3);
  EXPECT_TRUE(c.IsPlaying());
  w.Step(10);
  EXPECT_EQ(c.CountTime(), 0.f);
  EXPECT_EQ(text->text(), "0");
  engine::Time::SetTimeScale(1.f);
  w.Step(2);
  EXPECT_EQ(text->text(), "25");
}

TEST_F(AnimationsTest, ARewoundCountStartsAgainFromItsStartNumber) {
  ZenkUITextCountingAnimation& c = Counter(10.f, 20.f, 1.f);
  c.wrapMode = UIAnimationWrapMode::Loop;
  c.Play();
  // Halfway from 10 to 20 is 15. After the rewind one frame gives 10 + 10/8 = 11.25; a count that
  // went on from 15 would show more.
  w.Step(4);
  EXPECT_EQ(text->text(), "15");
  c.Stop();  // Loop: rewinds
  EXPECT_EQ(c.currentValue, 10.f);
  EXPECT_EQ(c.CountTime(), 0.f);
  EXPECT_EQ(text->text(), "15") << "the text keeps the last number until the next playing frame";
  c.Play();
  w.Step();
  EXPECT_EQ(text->text(), "11.25");
}

// ---- fill

TEST_F(AnimationsTest, ImageFillsAreClampedToOneWhileSlidersAimPastIt) {
  struct Case {
    FillType type;
    float expectedTarget;
  };
  for (Case c : {Case{FillType::Image, 1.f}, Case{FillType::Slider, 1.2f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Cleared so that Fill() reads this pass's widget: the image left from the first pass would
    // otherwise hide the slider of the second.
    image = nullptr;
    slider = nullptr;
    ZenkUIFillAnimation& f = Fill(c.type, 0.2f, 1.f, 1.f);
    f.Play();
    const std::optional<int> frames = FramesToFinish(f);
    ASSERT_TRUE(frames.has_value());
    EXPECT_FLOAT_EQ(f.TargetFill(), c.expectedTarget);
    EXPECT_NEAR(Fill(), c.expectedTarget, 0.01f);
  }
}

TEST_F(AnimationsTest, FillEasesOutCompletesWithinAHundredthAndLandsOnTheTarget) {
  ZenkUIFillAnimation& f = Fill(FillType::Image, 0.f, 1.f, 1.f);
  // In a normal mode the run could end as soon as the fill is within 0.01 of the target, short of
  // the exact value checked below.
  f.wrapMode = static_cast<UIAnimationWrapMode>(7);  // neither mode: keeps running after completing
  f.Play();
  std::vector<float> steps;
  float last = 0.f;
  for (int frame = 0; frame < 4; ++frame) {
    w.Step();
    steps.push_back(Fill() - last);
    last = Fill();
  }
  EXPECT_FLOAT_EQ(steps[0], 0.125f);
  // The fraction n/8 applies to what is left: 0.125 at first, then 2/8 of the remaining 0.875,
  // about 0.219. Equal steps would mean interpolation from the start value.
  EXPECT_GT(steps[1], steps[0]);  // each frame's fraction grows ...
  HookCount done;
  done.Listen(f.onAnimationFinished);
  w.Step(4);  // fraction 1 at 1 s
  EXPECT_EQ(Fill(), 1.f) << "lands exactly";
  EXPECT_GE(done.count, 1);
}

TEST_F(AnimationsTest, AFillSpeedOfZeroNeverAdvances) {
  ZenkUIFillAnimation& f = Fill(FillType::Image, 0.5f, 0.3f, 0.f);
  f.Play();
  EXPECT_FALSE(FramesToFinish(f, 40).has_value());
  EXPECT_EQ(Fill(), 0.5f);
  // Completion looks at the distance, not at progress: the target 0.505 is only 0.005 away, so the
  // first frame finishes even at speed 0.
  ZenkUIFillAnimation& near = Fill(FillType::Image, 0.5f, 0.005f, 0.f);  // already within 0.01
  near.Play();
  EXPECT_EQ(FramesToFinish(near), 1);
}

TEST_F(AnimationsTest, FillAndTransformKeepMovingWhileTheGameIsPaused) {
  ZenkUIFillAnimation& f = Fill(FillType::Image, 0.f, 1.f, 1.f);
  ZenkUITransformAnimation& t = Mover({100.f, 0.f, 0.f}, glm::vec3(0.f), glm::vec3(0.f));
  engine::Time::SetTimeScale(0.f);
  f.Play();
  t.Play();
  w.Step(4);
  // A straight-line move would be exactly halfway after 4 frames, at 0.5 and at x = 10 + 50 = 60;
  // the easing has to be past both.
  EXPECT_GT(Fill(), 0.5f);
  EXPECT_GT(t.RectTransform()->anchoredPosition().x, 60.f);
}

TEST_F(AnimationsTest, RewindingAFillWritesTheStartValueBack) {
  ZenkUIFillAnimation& f = Fill(FillType::Slider, 0.3f, 0.5f, 1.f);
  f.Play();
  w.Step(3);
  ASSERT_GT(Fill(), 0.4f);
  f.ResetProcessedData();
  EXPECT_EQ(Fill(), 0.3f);
  EXPECT_EQ(f.FillTime(), 0.f);
  EXPECT_FALSE(f.ShouldPlay());
}

// ---- transform

TEST_F(AnimationsTest, APositionOnlyTransformCompletesWhenThePositionArrives) {
  ZenkUITransformAnimation& t = Mover({40.f, -20.f, 0.f}, glm::vec3(0.f), glm::vec3(0.f));
  t.Play();
  const std::optional<int> frames = FramesToFinish(t);
  ASSERT_TRUE(frames.has_value());
  EXPECT_LE(*frames, 9);  // the fraction reaches 1 on frame 8; the difference is seen the frame after
  EXPECT_EQ(t.RectTransform()->anchoredPosition(), glm::vec2(50.f, 0.f));
  EXPECT_EQ(t.RectTransform()->localScale(), glm::vec3(1.f));
}

TEST_F(AnimationsTest, RotationAndScaleOffsetsArriveAndRewindRestoresEverything) {
  ZenkUITransformAnimation& t = Mover(glm::vec3(0.f), {0.f, 0.f, 90.f}, {1.f, 0.5f, 0.f});
  t.wrapMode = UIAnimationWrapMode::Hold;
  t.Play();
  ASSERT_TRUE(FramesToFinish(t).has_value());
  engine::RectTransform& rt = *t.RectTransform();
  EXPECT_NEAR(engine::Rotations::Angle(rt.localRotation(), engine::Rotations::Euler(0.f, 0.f, 90.f)), 0.f, 1e-3f);
  EXPECT_EQ(rt.localScale(), glm::vec3(2.f, 1.5f, 1.f));
  t.ResetProcessedData();
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(10.f, 20.f));
  EXPECT_EQ(rt.localScale(), glm::vec3(1.f));
  EXPECT_NEAR(engine::Rotations::Angle(rt.localRotation(), engine::Rotations::identity), 0.f, 1e-4f);
}

TEST_F(AnimationsTest, ADifferentScaleOfTheSameLengthHasNotArrived) {
  // From (1, 1, 1) to (√3, 0, 0): equal lengths, different scales.
  const float root3 = std::sqrt(3.f);
  // Both scales have length √3, so a comparison of lengths would see a difference of 0 and finish
  // at once, before anything moved.
  ZenkUITransformAnimation& t = Mover(glm::vec3(0.f), glm::vec3(0.f), {root3 - 1.f, -1.f, -1.f});
  t.Play();
  w.Step(2);
  EXPECT_TRUE(t.IsPlaying()) << "not complete on its first frames";
  ASSERT_TRUE(FramesToFinish(t).has_value());
  EXPECT_NEAR(glm::distance(t.RectTransform()->localScale(), glm::vec3(root3, 0.f, 0.f)), 0.f, 1e-6f);
}

// ---- every animation at speeds 1, 2 and -1

struct SpeedCase {
  float speed;
  std::optional<int> frames;  // to completion; empty: never
};

// Speed 2 covers 2/8 per frame, so 4 frames plus the one that sees the arrival make 5.
TEST_F(AnimationsTest, EachAnimationCompletesAtSteadySpeeds) {
  // Each runs 1 s at speed 1 (8 frames, plus the frame in which the arrival is seen). Speeds
  // scale the captured part speed (they do not compound frame after frame), and a negative
  // speed holds the fraction at its start, so nothing moves and nothing completes.
  const SpeedCase cases[] = {{1.f, 9}, {2.f, 5}, {-1.f, std::nullopt}};
  using Maker = std::function<ZenkUIAnimator&()>;
  const std::pair<const char*, Maker> kinds[] = {
      {"count", [&]() -> ZenkUIAnimator& { return Counter(0.f, 8.f, 1.f); }},
      {"fill", [&]() -> ZenkUIAnimator& { return Fill(FillType::Image, 0.f, 1.f, 1.f); }},
      {"transform", [&]() -> ZenkUIAnimator& { return Mover({8.f, 0.f, 0.f}, {0.f, 0.f, 45.f}, {1.f, 1.f, 0.f}); }},
  };
  for (const auto& [name, make] : kinds) {
    for (const SpeedCase& c : cases) {
      SCOPED_TRACE(testing::Message() << name << " at speed " << c.speed);
      image = nullptr;
      ZenkUIAnimator& a = make();
      a.speed = c.speed;
      // The object was activated before `speed` was changed, so the new value has to be captured
      // again ahead of Play.
      a.Initialize();  // the speed captured as configured
      a.Play();
      const std::optional<int> frames = FramesToFinish(a, 40);
      if (c.frames && std::string(name) == "fill") {
        // A fill completes within 0.01 of its target, before the fraction reaches 1.
        ASSERT_TRUE(frames.has_value());
        EXPECT_LE(*frames, *c.frames);
      } else {
        // At speed -1 both sides must be empty, for the fill as well, because the branch above
        // runs only when a frame count is expected.
        EXPECT_EQ(frames, c.frames);
      }
    }
  }
}

}  // namespace
