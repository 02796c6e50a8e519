/*
 * Pins down the rotation conventions: axis directions, Euler order, the ranges of angles read
 * back, and the fallbacks for input without a direction. Results are judged as orientations,
 * through SameRotation or by turning known axes, because q and -q are the same rotation and
 * several Euler triples can describe it. Exact equality is kept for fallbacks and snapped values.
 * Many tests go out through one conversion and back through its inverse, so a change to either
 * side shows up here.
 */
#include "engine/math/rotations.h"

#include "engine/math/math_assertions.h"
#include "engine/math/mathf.h"
#include "engine/math/vectors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using math_test::SameRotation;
using math_test::Show;
using math_test::VecNear;

// Equal as angles on a circle, so 359.9999 and 0 match.
::testing::AssertionResult AnglesNear(Vector3 actual, Vector3 expected, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    // DeltaAngle takes the short way round before the size is measured, so 359.9999 against 0
    // differs by 0.0001. As in VecNear, the negated <= rejects NaN.
    if (!(std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) <= tolerance)) {
      return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(RotationsTest, YawPitchAndRollTurnTheAxesAsDocumented) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vectors::forward, Vectors::right},   // yaw right
      {{0, -90, 0}, Vectors::forward, Vectors::left},
      {{90, 0, 0}, Vectors::forward, Vectors::down},    // positive pitch looks down
      {{-90, 0, 0}, Vectors::forward, Vectors::up},
      {{0, 0, 90}, Vectors::right, Vectors::up},        // roll about forward
      {{0, 180, 0}, Vectors::right, Vectors::left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.euler));
    EXPECT_TRUE(VecNear(Rotations::Euler(c.euler) * c.input, c.expected, 1e-6f));
  }
}

TEST(RotationsTest, EulerAppliesRollThenPitchThenYaw) {
  // A quaternion product applies its rightmost factor first, so this rolls about forward, then
  // pitches about right, then yaws about up. Euler takes its arguments as pitch, yaw, roll, hence
  // 20, 30, 10 below.
  const Quaternion composed = Rotations::AngleAxis(30.f, Vectors::up) * Rotations::AngleAxis(20.f, Vectors::right) *
                              Rotations::AngleAxis(10.f, Vectors::forward);
  EXPECT_TRUE(SameRotation(Rotations::Euler(20.f, 30.f, 10.f), composed, 1e-4f));
  EXPECT_TRUE(SameRotation(Rotations::Euler(Vector3(20, 30, 10)), composed, 1e-4f));
  // Looking up and then yawing keeps the view tilted up.
  EXPECT_GT((Rotations::Euler(-30.f, 90.f, 0.f) * Vectors::forward).y, 0.f);
}

TEST(RotationsTest, EulerAnglesReadBackNormalised) {
  struct Case {
    Vector3 in, out;
  };
  // Each angle reads back in the range from 0 up to but not including 360: 725 - 720 = 5 and -400
  // + 720 = 320. Pitch is further limited to a quarter turn either side of level, which is why 100
  // comes back as 80 with yaw and roll turned by 180.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{45, 725, -400}, {45, 5, 320}},
      {{350, 0, 0}, {350, 0, 0}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, -720, 0}, {0, 0, 0}},
      {{100, 0, 0}, {80, 180, 180}},  // past vertical: same rotation, pitch folded back
      {{180, 0, 0}, {0, 180, 180}},
      {{-0.00001f, -0.00002f, -0.00003f}, {0, 0, 0}},  // no 359.9999
      {{89, 45, 10}, {89, 45, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.in));
    const Quaternion q = Rotations::Euler(c.in);
    const Vector3 e = Rotations::EulerAngles(q);
    EXPECT_TRUE(AnglesNear(e, c.out, 2e-3f));
    // Besides matching the table, the angles must rebuild the rotation they came from.
    EXPECT_TRUE(SameRotation(Rotations::Euler(e), q, 1e-2f));
  }
  // Snapping near 360 gives exact zeros, not values a hair below 360.
  EXPECT_EQ(Rotations::EulerAngles(Rotations::Euler(-0.00001f, -0.00002f, -0.00003f)), Vector3(0, 0, 0));
  EXPECT_EQ(Rotations::EulerAngles(Rotations::identity), Vector3(0, 0, 0));
}

TEST(RotationsTest, StraightUpOrDownPutsTheWholeTurnInYaw) {
  struct Case {
    Vector3 in, out;
  };
  // At the poles yaw and roll turn about the same vertical line, so only one combined angle can be
  // recovered: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up.
  const Case cases[] = {
      {{90, 30, 0}, {90, 30, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},   // looking down, roll undoes yaw
      {{-90, 30, 20}, {270, 50, 0}}, // looking up, roll adds to yaw
      {{90, 0, 0}, {90, 0, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      {{-90, -45, 0}, {270, 315, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.in));
    const Quaternion q = Rotations::Euler(c.in);
    const Vector3 e = Rotations::EulerAngles(q);
    EXPECT_TRUE(AnglesNear(e, c.out, 1e-2f));
    // Roll is set to zero outright at a pole, not computed, so it is compared exactly.
    EXPECT_EQ(e.z, 0.f);
    EXPECT_TRUE(SameRotation(Rotations::Euler(e), q, 1e-2f));
  }
}

TEST(RotationsTest, EulerAnglesRoundTripOverTheWholeSphere) {
  // Steps of 30 degrees hit the poles exactly and cross every quadrant, negative and > 360 alike.
  for (float x = -390.f; x <= 390.f; x += 30.f) {
    // Each axis takes 27 values, which makes 19683 orientations in all. ASSERT is used in the
    // loops so that the first failure ends the test instead of flooding the log.
    for (float y = -390.f; y <= 390.f; y += 30.f) {
      for (float z = -390.f; z <= 390.f; z += 30.f) {
        const Quaternion q = Rotations::Euler(x, y, z);
        const Vector3 e = Rotations::EulerAngles(q);
        // The upper bound is strict: a tiny negative angle that rounds to 360 has to be reported
        // as 0.
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(e[i], 0.f) << Show(Vector3(x, y, z));
          ASSERT_LT(e[i], 360.f) << Show(Vector3(x, y, z));
        }
        // Pitch between 90 and 270 is never reported, since the same rotation can be written with
        // pitch folded back.
        ASSERT_TRUE(e.x <= 90.f || e.x >= 270.f) << Show(e);
        ASSERT_TRUE(SameRotation(Rotations::Euler(e), q, 2e-2f)) << Show(Vector3(x, y, z));
      }
    }
  }
}

TEST(RotationsTest, EulerAnglesNearThePolesKeepRoll) {
  // Only 0.1 degrees from the pole, yaw and roll are still separate. Treating this as a pole would
  // give roll 0 and yaw 40 - 25 = 15. The tolerance is wider because small float errors grow here.
  const Quaternion q = Rotations::Euler(89.9f, 40.f, 25.f);
  EXPECT_TRUE(AnglesNear(Rotations::EulerAngles(q), Vector3(89.9f, 40.f, 25.f), 5e-2f));
}

TEST(RotationsTest, AngleAxisAndBack) {
  // The axis length does not affect the turn, so (0, 5, 0) acts as up. A zero axis gives no
  // direction to turn about and yields identity.
  EXPECT_TRUE(SameRotation(Rotations::AngleAxis(90.f, Vector3(0, 5, 0)), Rotations::Euler(0, 90, 0), 1e-4f));
  EXPECT_EQ(Rotations::AngleAxis(45.f, Vectors::zero), Rotations::identity);

  struct Case {
    float degrees;
    Vector3 axis;
  };
  // 270 about up must come back as 270, although 90 about down is the same orientation; the pair
  // is not reduced to the shorter turn.
  const Case cases[] = {{90.f, Vector3(0, 2, 0)}, {30.f, Vector3(1, 1, 0)}, {270.f, Vectors::up},
                        {179.f, Vectors::back}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    const Rotations::AngleAxisPair r = Rotations::ToAngleAxis(Rotations::AngleAxis(c.degrees, c.axis));
    EXPECT_NEAR(r.degrees, c.degrees, 1e-3f);
    EXPECT_TRUE(VecNear(r.axis, Vectors::Normalized(c.axis), 1e-5f));
  }
  const Rotations::AngleAxisPair none = Rotations::ToAngleAxis(Rotations::identity);
  // Identity has no axis of its own, so right stands in and callers still get a unit vector.
  EXPECT_EQ(none.degrees, 0.f);
  EXPECT_EQ(none.axis, Vectors::right);
}

TEST(RotationsTest, LookRotationMapsForwardExactlyAndHonoursUp) {
  // The last direction is almost straight up but not parallel to it, so right must still come out
  // level instead of falling into the vertical case.
  const Vector3 directions[] = {Vectors::forward, Vectors::right, Vectors::back,    Vectors::left,
                                Vector3(1, 1, 1), Vector3(0, -1, 1), Vector3(-3, 0.5f, 2),
                                Vector3(0.f, 0.999f, 0.01f)};
  for (const Vector3& d : directions) {
    SCOPED_TRACE(Show(d));
    const Quaternion q = Rotations::LookRotation(d);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-6f);
    EXPECT_TRUE(VecNear(q * Vectors::forward, Vectors::Normalized(d), 2e-6f));
    EXPECT_NEAR((q * Vectors::right).y, 0.f, 1e-6f);  // no roll: right stays level
    EXPECT_GT((q * Vectors::up).y, 0.f);               // and up stays up
  }
  EXPECT_TRUE(SameRotation(Rotations::LookRotation(Vectors::right), Rotations::Euler(0, 90, 0), 1e-4f));
  // Looking down is a positive pitch, matching the Euler convention tested above.
  EXPECT_TRUE(SameRotation(Rotations::LookRotation(Vectors::down), Rotations::Euler(90, 0, 0), 1e-4f));
}

TEST(RotationsTest, LookRotationEdgeCases) {
  EXPECT_EQ(Rotations::LookRotation(Vectors::zero), Rotations::identity);
  // A custom up rolls the frame: up along +X while facing +Z.
  const Quaternion rolled = Rotations::LookRotation(Vectors::forward, Vectors::right);
  EXPECT_TRUE(VecNear(rolled * Vectors::forward, Vectors::forward, 1e-6f));
  // This is a roll of -90 degrees, since a positive roll takes right to up.
  EXPECT_TRUE(VecNear(rolled * Vectors::up, Vectors::right, 1e-6f));
  // Forward parallel to up: straight up or down keeps right on +X, the same every call.
  for (const Vector3 d : {Vectors::up, Vectors::down, Vector3(0, 3, 0)}) {
    SCOPED_TRACE(Show(d));
    const Quaternion q = Rotations::LookRotation(d);
    EXPECT_TRUE(VecNear(q * Vectors::forward, Vectors::Normalized(d), 1e-6f));
    EXPECT_TRUE(VecNear(q * Vectors::right, Vectors::right, 1e-6f));
    // Compared exactly: with no heading to go by, the result must still be the same for the same
    // input.
    EXPECT_EQ(q, Rotations::LookRotation(d));
  }
}

TEST(RotationsTest, FromToRotationTakesTheShortestTurn) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  // Inputs need not be unit length. In the 180 degree rows the cross product of the two directions
  // vanishes, so a perpendicular axis has to be chosen instead.
  const Case cases[] = {
      {Vectors::forward, Vectors::right, 90.f},   {Vectors::up, Vector3(0, 1, 1), 45.f},
      {Vector3(2, 0, 0), Vector3(2, 0, 0), 0.f},  {Vectors::forward, Vectors::back, 180.f},
      {Vectors::up, Vectors::down, 180.f},        {Vector3(1, 2, 3), Vector3(-1, -2, -3), 180.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.from) + " to " + Show(c.to));
    const Quaternion q = Rotations::FromToRotation(c.from, c.to);
    EXPECT_TRUE(VecNear(q * Vectors::Normalized(c.from), Vectors::Normalized(c.to), 1e-5f));
    // Mapping one direction to the other still allows extra twist about the target; only the turn
    // without twist has this smallest angle.
    EXPECT_NEAR(Rotations::Angle(Rotations::identity, q), c.degrees, 1e-3f);
  }
  // Turning round from forward to back is a yaw, not a flip over the top.
  EXPECT_TRUE(VecNear(Rotations::FromToRotation(Vectors::forward, Vectors::back) * Vectors::up, Vectors::up,
                      1e-6f));
  // A zero vector has no direction to turn from, so nothing is turned.
  EXPECT_EQ(Rotations::FromToRotation(Vectors::zero, Vectors::up), Rotations::identity);
}

TEST(RotationsTest, AngleBetweenRotations) {
  const Quaternion q = Rotations::Euler(12, 34, 56);
  struct Case {
    Quaternion a, b;
    float degrees;
  };
  // The smallest row rules out taking acos of the quaternion dot product: the cosine of half of
  // 0.01 degrees rounds to 1 in float, which would report 0 and miss the tolerance.
  const Case cases[] = {
      {Rotations::identity, Rotations::Euler(0, 90, 0), 90.f},
      {q, q, 0.f},
      {q, -q, 0.f},  // the same orientation
      {Rotations::Euler(0, 10, 0), Rotations::Euler(0, 350, 0), 20.f},
      {Rotations::identity, Rotations::Euler(180, 0, 0), 180.f},
      {Rotations::identity, Rotations::AngleAxis(270.f, Vectors::up), 90.f},
      {q, q * Rotations::AngleAxis(0.01f, Vectors::right), 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.a) + " vs " + Show(c.b));
    EXPECT_NEAR(Rotations::Angle(c.a, c.b), c.degrees, 1e-3f);
  }
}

TEST(RotationsTest, SlerpAndLerpBlendAlongTheShortArc) {
  const Quaternion a = Rotations::identity;
  const Quaternion b = Rotations::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Rotations::Slerp(a, b, 0.5f), Rotations::Euler(0, 45, 0), 1e-4f));
  // Negating b keeps its orientation but puts it on the far side of the quaternion sphere. Without
  // a sign flip the halfway point would be a yaw of -135 instead of 45.
  EXPECT_TRUE(SameRotation(Rotations::Slerp(a, -b, 0.5f), Rotations::Euler(0, 45, 0), 1e-4f));
  EXPECT_TRUE(SameRotation(Rotations::Slerp(a, b, 2.f), b, 1e-4f));
  EXPECT_TRUE(SameRotation(Rotations::Slerp(a, b, -1.f), a, 1e-4f));
  // Unclamped, t = 2 carries the 90 degree turn on to 180, where Slerp above stops at b.
  EXPECT_TRUE(SameRotation(Rotations::SlerpUnclamped(a, b, 2.f), Rotations::Euler(0, 180, 0), 1e-3f));
  // With ends only half a degree apart, the usual slerp weights divide by a very small sine, so
  // this guards precision there.
  EXPECT_TRUE(SameRotation(Rotations::Slerp(a, Rotations::Euler(0, 0.5f, 0), 0.5f), Rotations::Euler(0, 0.25f, 0),
                           1e-4f));
  EXPECT_TRUE(SameRotation(Rotations::Lerp(a, b, 0.5f), Rotations::Euler(0, 45, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Rotations::Lerp(a, -b, 1.f), b, 1e-4f));
  // A plain mix of two unit quaternions is shorter than 1, about 0.924 halfway through this 90
  // degree turn, so Lerp has to normalise its result. The range runs past both ends to cover
  // extrapolation as well.
  for (float t = -0.5f; t <= 1.5f; t += 0.25f) {
    EXPECT_NEAR(glm::length(Rotations::SlerpUnclamped(a, b, t)), 1.f, 1e-6f) << t;
    EXPECT_NEAR(glm::length(Rotations::Lerp(a, b, t)), 1.f, 1e-6f) << t;
  }
}

TEST(RotationsTest, RotateTowardsStepsAndStops) {
  const Quaternion from = Rotations::identity;
  const Quaternion to = Rotations::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Rotations::RotateTowards(from, to, 10.f), Rotations::Euler(0, 10, 0), 1e-3f));
  EXPECT_TRUE(SameRotation(Rotations::RotateTowards(from, to, 500.f), to, 1e-4f));
  Quaternion q = from;
  // Eight steps of 11 degrees reach 88, and the ninth would reach 99 but must stop at 90. The
  // distance to the target may not grow on the way.
  for (int i = 0; i < 9; ++i) {
    const Quaternion next = Rotations::RotateTowards(q, to, 11.f);
    ASSERT_LE(Rotations::Angle(next, to), Rotations::Angle(q, to));
    q = next;
  }
  EXPECT_TRUE(SameRotation(q, to, 1e-4f));
}

TEST(RotationsTest, InverseAndNormalize) {
  const Quaternion q = Rotations::Euler(20, 200, -45);
  EXPECT_TRUE(SameRotation(q * Rotations::Inverse(q), Rotations::identity, 1e-4f));
  const Vector3 v(1, 2, 3);
  // Undoing a turn on a vector checks the inverse without relying on Rotations::Angle.
  EXPECT_TRUE(VecNear(Rotations::Inverse(q) * (q * v), v, 1e-5f));
  EXPECT_NEAR(glm::length(Rotations::Normalize(q * 3.f)), 1.f, 1e-6f);
  // A zero quaternion cannot be scaled to unit length; identity replaces the NaN that a division
  // would give.
  EXPECT_EQ(Rotations::Normalize(Quaternion(0, 0, 0, 0)), Rotations::identity);
}

}  // namespace
}  // namespace engine
