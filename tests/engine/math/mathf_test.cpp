/*
 * Checks scalar helpers for rounding, wrapping, tolerant equality, interpolation, stepping and
 * angles against hand-worked results. The table-driven tests name the failing row through a trace
 * or a message, so a new case needs only a new row. Exact comparison guards results that must land
 * on a value, such as a clamp end or a target, and a tolerance is used where float arithmetic may
 * round.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, RoundingOfHalvesDependsOnTheRule) {
  struct Case {
    float in, toEven, awayFromZero;
  };
  // The last rows catch rounding done as floor(x + 0.5). 0.49999997 is the largest float below one
  // half, and adding 0.5 rounds up to 1. 8388609 is 2^23 + 1, where floats have no fraction bits,
  // so adding 0.5 would move it to 8388610.
  const Case cases[] = {
      {0.5f, 0.f, 1.f},   {1.5f, 2.f, 2.f},   {2.5f, 2.f, 3.f},   {-0.5f, 0.f, -1.f},
      {-1.5f, -2.f, -2.f}, {-2.5f, -2.f, -3.f}, {2.4f, 2.f, 2.f},   {2.6f, 3.f, 3.f},
      {-2.6f, -3.f, -3.f}, {0.49999997f, 0.f, 0.f}, {8388609.f, 8388609.f, 8388609.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::RoundToEven(c.in), c.toEven);
    // RoundToInt follows the half-to-even rule, so the same column serves both: 2.5 gives 2, not
    // 3.
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.toEven));
    EXPECT_EQ(Mathf::RoundAwayFromZero(c.in), c.awayFromZero);
  }
}

TEST(MathfTest, FloatToIntSaturatesInsteadOfOverflowing) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Converting an out-of-range float to int is undefined behaviour in C++, so the limits must be
  // applied before the cast. NaN has no nearest int and maps to 0.
  EXPECT_EQ(Mathf::RoundToInt(1e20f), kMax);
  EXPECT_EQ(Mathf::RoundToInt(-1e20f), kMin);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  // Truncation would give 0 for both of these; floor has to go down to -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::infinity()), kMax);
}

TEST(MathfTest, FModKeepsTheSignOfTheDividendAndRepeatWraps) {
  struct Case {
    float a, b, fmod, repeat;
  };
  // The two differ for a negative dividend. For -7 by 3, FMod truncates the quotient to -2 and
  // leaves -1, while Repeat floors it to -3 and leaves 2.
  const Case cases[] = {
      {7.f, 3.f, 1.f, 1.f},     {-7.f, 3.f, -1.f, 2.f}, {5.5f, 2.f, 1.5f, 1.5f},
      {-5.5f, 2.f, -1.5f, 0.5f}, {6.f, 3.f, 0.f, 0.f},  {-6.f, 3.f, -0.f, 0.f},
      {370.f, 360.f, 10.f, 10.f}, {-10.f, 360.f, -10.f, 350.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " by " << c.b);
    EXPECT_FLOAT_EQ(Mathf::FMod(c.a, c.b), c.fmod);
    // Float equality treats -0 and 0 as equal, so the sign bit is compared separately; -6 by 3
    // must give -0.
    EXPECT_EQ(std::signbit(Mathf::FMod(c.a, c.b)), std::signbit(c.a));
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.a, c.b), c.repeat);
  }
  EXPECT_FLOAT_EQ(Mathf::FMod(7.f, -3.f), 1.f);  // divisor sign does not matter
  EXPECT_TRUE(std::isnan(Mathf::FMod(1.f, 0.f)));
}

TEST(MathfTest, RepeatStaysBelowLengthWhenRoundingWouldReachIt) {
  // -1e-8 + 360 rounds to exactly 360 in float; the cycle end is the start.
  EXPECT_EQ(Mathf::Repeat(-1e-8f, 360.f), 0.f);
  // Steps of 0.37 do not divide 3 evenly, so the sweep meets many different offsets within the
  // cycle on both sides of zero.
  for (float t = -1000.f; t < 1000.f; t += 0.37f) {
    const float r = Mathf::Repeat(t, 3.f);
    ASSERT_GE(r, 0.f) << t;
    ASSERT_LT(r, 3.f) << t;
  }
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorOfAFewDenormals) {
  const float denorm = std::numeric_limits<float>::denorm_min();
  struct Case {
    float a, b;
    bool same;
  };
  // Near zero a fixed floor decides: seven denormal steps match and eight do not. For larger
  // values the limit is relative, and the rows bracket it: a difference of about 5e-7 is accepted
  // at 1e30, while 2e-6 (1e6 against 1e6 + 2) is rejected.
  const Case cases[] = {
      {0.f, 0.f, true},
      {0.f, -0.f, true},
      {0.f, denorm, true},
      {0.f, 7.f * denorm, true},
      {0.f, 8.f * denorm, false},
      {0.f, std::numeric_limits<float>::min(), false},
      {0.f, 1e-30f, false},
      {1e-30f, 1.0000005e-30f, true},
      {1e-30f, 1.00001e-30f, false},
      {1.f, 1.0000001f, true},
      {1.f, 1.00001f, false},
      {-1.f, 1.f, false},
      {1e6f, 1e6f + 2.f, false},
      {1e7f, 1e7f + 1.f, true},
      {1e30f, 1.0000005e30f, true},
      {1e30f, 1.00001e30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same);
    // Swapping the arguments must not change the answer, so the tolerance cannot depend on the
    // first one alone.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.same);
  }
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
  EXPECT_EQ(Mathf::Clamp(5.f, 0.f, 3.f), 3.f);
  EXPECT_EQ(Mathf::Clamp(-5.f, 0.f, 3.f), 0.f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.f);
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, 1.5f), 20.f);
  EXPECT_EQ(Mathf::Lerp(10.f, 20.f, -1.f), 10.f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.f, 20.f, 1.5f), 25.f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 15.f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.f, 20.f, 30.f), 1.f);
  // A reversed range works too: (12 - 20) / (10 - 20) = 0.8.
  EXPECT_EQ(Mathf::InverseLerp(20.f, 10.f, 12.f), 0.8f);
  EXPECT_EQ(Mathf::InverseLerp(5.f, 5.f, 5.f), 0.f);  // no range: no division by zero
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // A negative maxDelta moves away from the target, so 0 toward 10 by -2 gives -2.
  const Case cases[] = {
      {0.f, 10.f, 3.f, 3.f},  {0.f, 10.f, 10.f, 10.f}, {0.f, 10.f, 25.f, 10.f},
      {10.f, 0.f, 3.f, 7.f},  {5.f, 5.f, 1.f, 5.f},    {0.f, 10.f, -2.f, -2.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target << " by " << c.maxDelta);
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  }
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
  struct Case {
    float current, target, delta;
  };
  // Differences lie above -180 and up to 180 inclusive, so a half turn reads as +180 whichever way
  // it is written, and 190 is reached by turning -170.
  const Case cases[] = {
      {0.f, 190.f, -170.f}, {10.f, 350.f, -20.f}, {350.f, 10.f, 20.f},
      {0.f, 180.f, 180.f},  {0.f, -180.f, 180.f}, {720.f, 0.f, 0.f}, {-30.f, 30.f, 60.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
  }
  // Results continue from the current angle and are not wrapped: halfway from 350 to 10 is 360,
  // not 0. The gap is 20, so a step of 30 returns the target as given.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f, 1e-4f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 30.f), 10.f);
  EXPECT_NEAR(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f, 1e-4f);
}

TEST(MathfTest, SignCountsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(3.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.f);
}

TEST(MathfTest, PingPongAndSmoothStep) {
  // With length 2 the full cycle is 4: 3 is on the way back and gives 1, and -1 wraps to 3 and
  // gives 1 as well.
  const float pingPong[][2] = {{0.f, 0.f}, {1.f, 1.f}, {2.f, 2.f}, {3.f, 1.f},
                               {4.f, 0.f}, {5.5f, 1.5f}, {-1.f, 1.f}};
  for (const auto& c : pingPong) EXPECT_FLOAT_EQ(Mathf::PingPong(c[0], 2.f), c[1]) << c[0];

  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.5f), 5.f);
  // The curve is 3t² - 2t³: at 0.25 it is 0.1875 - 0.03125 = 0.15625, times the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, -1.f), 0.f);
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, 2.f), 10.f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(4.f, 2.f, 0.5f), 3.f);
}

TEST(MathfTest, DegreeConversions) {
  EXPECT_FLOAT_EQ(180.f * Mathf::Deg2Rad, Mathf::Pi);
  EXPECT_FLOAT_EQ(Mathf::Pi * Mathf::Rad2Deg, 180.f);
}

}  // namespace
}  // namespace engine
