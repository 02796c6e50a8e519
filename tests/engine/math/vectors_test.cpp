/*
 * Checks the vector helpers in 3D, and in 2D where an overload is used, with numbers that can be
 * worked by hand. Two themes recur: a zero or nearly zero vector has no direction, so such calls
 * must return a defined fallback instead of NaN, and end points must be hit exactly so that
 * repeated steps settle. Slerp gets several tests because it blends direction and length
 * separately and has special cases for parallel, opposite and zero input.
 */
#include "engine/math/vectors.h"

#include "engine/math/math_assertions.h"
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using math_test::VecNear;

TEST(VectorsTest, NamedDirectionsFollowTheAxes) {
  EXPECT_EQ(Vectors::forward, Vector3(0, 0, 1));
  EXPECT_EQ(Vectors::back, -Vectors::forward);
  EXPECT_EQ(Vectors::up, Vector3(0, 1, 0));
  EXPECT_EQ(Vectors::down, -Vectors::up);
  EXPECT_EQ(Vectors::right, Vector3(1, 0, 0));
  EXPECT_EQ(Vectors::left, -Vectors::right);
  EXPECT_EQ(Vectors::one, Vector3(1, 1, 1));
  EXPECT_EQ(Vectors::zero, Vector3(0, 0, 0));
  // Right-handed: right x up = forward.
  EXPECT_EQ(Vectors::Cross(Vectors::right, Vectors::up), Vectors::forward);
}

TEST(VectorsTest, LengthsAndNormalisation) {
  EXPECT_FLOAT_EQ(Vectors::Magnitude(Vector3(3, 4, 0)), 5.f);
  EXPECT_FLOAT_EQ(Vectors::SqrMagnitude(Vector3(3, 4, 0)), 25.f);
  EXPECT_FLOAT_EQ(Vectors::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.f);
  EXPECT_FLOAT_EQ(Vectors::Distance(Vector2(0, 0), Vector2(3, 4)), 5.f);
  EXPECT_TRUE(VecNear(Vectors::Normalized(Vector3(3, 4, 0)), Vector3(0.6f, 0.8f, 0), 1e-6f));
  EXPECT_TRUE(VecNear(Vectors::Normalized(Vector2(0, -2)), Vector2(0, -1), 1e-6f));
  // Dividing by a zero length would give NaN, so zero is returned. The next line shows that the
  // cutoff lies above 1e-7, not at exactly zero.
  EXPECT_EQ(Vectors::Normalized(Vectors::zero), Vectors::zero);
  EXPECT_EQ(Vectors::Normalized(Vector3(1e-7f, 0, 0)), Vectors::zero);  // no usable direction
  EXPECT_EQ(Vectors::Normalized(Vector2(0, 0)), Vector2(0, 0));
}

TEST(VectorsTest, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a(0, 0, 0), b(2, 4, 6);
  EXPECT_EQ(Vectors::Lerp(a, b, 0.5f), Vector3(1, 2, 3));
  // With t clamped to 1 the result must equal b exactly, not merely come close.
  EXPECT_EQ(Vectors::Lerp(a, b, 2.f), b);
  EXPECT_EQ(Vectors::Lerp(a, b, -1.f), a);
  EXPECT_EQ(Vectors::LerpUnclamped(a, b, 2.f), Vector3(4, 8, 12));
  EXPECT_EQ(Vectors::Lerp(Vector2(0, 0), Vector2(2, 2), 3.f), Vector2(2, 2));
}

TEST(VectorsTest, MoveTowardsStepsAlongTheLineAndStopsAtTarget) {
  const Vector3 start(0, 0, 0), target(1, 2, 2);  // 3 units apart
  // Half of the 3 unit distance gives half of each component.
  EXPECT_TRUE(VecNear(Vectors::MoveTowards(start, target, 1.5f), Vector3(0.5f, 1, 1), 1e-6f));
  // A step equal to the distance counts as arrival and returns the target itself, so no rounding
  // is left over.
  EXPECT_EQ(Vectors::MoveTowards(start, target, 3.f), target);
  EXPECT_EQ(Vectors::MoveTowards(start, target, 100.f), target);
  // Start and target coincide here, so there is no direction to divide out.
  EXPECT_EQ(Vectors::MoveTowards(target, target, 1.f), target);
  EXPECT_EQ(Vectors::MoveTowards(Vector2(0, 0), Vector2(0, 1), 5.f), Vector2(0, 1));

  // Stepping repeatedly lands exactly on the target and never passes it.
  Vector3 p = start;
  // Four steps of 0.7 cover 2.8 of the 3 units and the fifth closes the last 0.2; the remaining
  // steps must leave the point where it is.
  for (int i = 0; i < 10; ++i) {
    const Vector3 next = Vectors::MoveTowards(p, target, 0.7f);
    ASSERT_LE(Vectors::Distance(next, target), Vectors::Distance(p, target));
    // What is left to travel must still point the original way; a negative dot product would mean
    // the target was passed.
    ASSERT_GE(Vectors::Dot(target - next, target - start), 0.f);
    p = next;
  }
  EXPECT_EQ(p, target);
}

TEST(VectorsTest, ClampMagnitudeShortensOnlyLongVectors) {
  // The length is 10, so a limit of 5 halves each component and keeps the direction.
  EXPECT_TRUE(VecNear(Vectors::ClampMagnitude(Vector3(0, 6, 8), 5.f), Vector3(0, 3, 4), 1e-6f));
  EXPECT_EQ(Vectors::ClampMagnitude(Vector3(0, 1, 0), 5.f), Vector3(0, 1, 0));
  EXPECT_EQ(Vectors::ClampMagnitude(Vector3(0, 1, 0), 0.f), Vectors::zero);
  EXPECT_TRUE(VecNear(Vectors::ClampMagnitude(Vector2(3, 4), 1.f), Vector2(0.6f, 0.8f), 1e-6f));
}

TEST(VectorsTest, AnglesInDegrees) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  // The 1e-4 row fails if the angle comes from acos of the normalised dot product, because that
  // cosine rounds to 1 in float and gives 0. The factor 57.29578 turns radians into degrees. Zero
  // vectors have no angle and report 0.
  const Case cases[] = {
      {Vectors::right, Vectors::up, 90.f},
      {Vectors::right, Vectors::right * 3.f, 0.f},
      {Vectors::right, Vectors::left, 180.f},
      {Vector3(1, 0, 0), Vector3(1, 1, 0), 45.f},
      {Vector3(1, 0, 0), Vector3(1, 1e-4f, 0), 1e-4f * 57.29578f},  // small angles stay accurate
      {Vectors::zero, Vectors::up, 0.f},
      {Vectors::up, Vectors::zero, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(math_test::Show(c.from) + " to " + math_test::Show(c.to));
    EXPECT_NEAR(Vectors::Angle(c.from, c.to), c.degrees, 1e-5f);
  }
  EXPECT_NEAR(Vectors::Angle(Vector2(1, 0), Vector2(0, -1)), 90.f, 1e-5f);
}

TEST(VectorsTest, SignedAngleFollowsTheAxis) {
  // Turning +Z toward +X is a positive turn about +Y, as with yaw.
  EXPECT_NEAR(Vectors::SignedAngle(Vectors::forward, Vectors::right, Vectors::up), 90.f, 1e-5f);
  // Swapping the vectors flips the sign, and reversing the axis on the next line flips it back.
  EXPECT_NEAR(Vectors::SignedAngle(Vectors::right, Vectors::forward, Vectors::up), -90.f, 1e-5f);
  EXPECT_NEAR(Vectors::SignedAngle(Vectors::right, Vectors::forward, Vectors::down), 90.f, 1e-5f);
  // In 2D there is no axis argument; turning from +X toward +Y is positive.
  EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.f, 1e-5f);
  EXPECT_NEAR(Vectors::SignedAngle(Vector2(1, 0), Vector2(1, -1)), -45.f, 1e-5f);
}

TEST(VectorsTest, ProjectionsAndReflection) {
  const Vector3 v(3, 4, 5);
  // The normal is deliberately not unit length: 8 / 4 = 2 times (0, 2, 0) removes exactly the 4 in
  // y.
  EXPECT_TRUE(VecNear(Vectors::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5), 1e-6f));
  // A zero normal defines no plane, so nothing is removed, whereas projecting onto a zero vector
  // below leaves nothing.
  EXPECT_EQ(Vectors::ProjectOnPlane(v, Vectors::zero), v);
  // The sign of the axis cancels out: -15 / 9 times -3 is 5.
  EXPECT_TRUE(VecNear(Vectors::Project(v, Vector3(0, 0, -3)), Vector3(0, 0, 5), 1e-6f));
  EXPECT_EQ(Vectors::Project(v, Vectors::zero), Vectors::zero);
  EXPECT_TRUE(VecNear(Vectors::Reflect(Vector3(1, -1, 0), Vectors::up), Vector3(1, 1, 0), 1e-6f));
  EXPECT_TRUE(VecNear(Vectors::Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1), 1e-6f));
}

TEST(VectorsTest, AnyPerpendicularIsUnitAndPrefersUp) {
  // The last vector is nearly, but not exactly, vertical, which tests the area around the switch
  // from up to another reference direction.
  const Vector3 inputs[] = {Vectors::right, Vectors::forward, Vector3(1, 1, 0), Vectors::up,
                            Vectors::down, Vector3(0.001f, -5, 0)};
  for (const Vector3& v : inputs) {
    SCOPED_TRACE(math_test::Show(v));
    const Vector3 p = Vectors::AnyPerpendicular(v);
    EXPECT_NEAR(Vectors::Magnitude(p), 1.f, 1e-6f);
    EXPECT_NEAR(Vectors::Dot(p, v), 0.f, 1e-5f);
  }
  // Up already fits a horizontal vector. For up itself right is used, and zero input returns zero,
  // so callers cannot count on a unit result there.
  EXPECT_EQ(Vectors::AnyPerpendicular(Vectors::forward), Vectors::up);
  EXPECT_EQ(Vectors::AnyPerpendicular(Vectors::up), Vectors::right);
  EXPECT_EQ(Vectors::AnyPerpendicular(Vectors::zero), Vectors::zero);
}

TEST(VectorsTest, SlerpTurnsDirectionAndBlendsLength) {
  // At 45 degrees both components are sqrt(0.5) of the length, and the length halfway between 1
  // and 2 is 1.5, which gives about 1.06.
  const float h = std::sqrt(0.5f) * 1.5f;
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  // Direction turns along the arc while length blends linearly, so the opposite pair has length 2
  // halfway between 1 and 3. A zero end has no direction to turn to or from, which is why those
  // rows fall back to a straight lerp.
  const Case cases[] = {
      {"halfway at 45 degrees, length 1.5", Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f, Vector3(h, 0, h)},
      {"start", Vector3(1, 0, 0), Vector3(0, 0, 2), 0.f, Vector3(1, 0, 0)},
      {"end", Vector3(1, 0, 0), Vector3(0, 0, 2), 1.f, Vector3(0, 0, 2)},
      {"t below 0 clamps", Vector3(1, 0, 0), Vector3(0, 0, 2), -1.f, Vector3(1, 0, 0)},
      {"t above 1 clamps", Vector3(1, 0, 0), Vector3(0, 0, 2), 2.f, Vector3(0, 0, 2)},
      {"same direction is linear", Vector3(1, 0, 0), Vector3(3, 0, 0), 0.5f, Vector3(2, 0, 0)},
      {"zero start is linear", Vectors::zero, Vector3(0, 0, 2), 0.5f, Vector3(0, 0, 1)},
      {"zero end is linear", Vector3(0, 4, 0), Vectors::zero, 0.25f, Vector3(0, 3, 0)},
      {"both zero", Vectors::zero, Vectors::zero, 0.5f, Vectors::zero},
      // Opposite directions turn about AnyPerpendicular(a), here +Y: +X swings through -Z.
      {"opposite, halfway", Vector3(1, 0, 0), Vector3(-3, 0, 0), 0.5f, Vector3(0, 0, -2)},
      {"opposite, end", Vector3(1, 0, 0), Vector3(-3, 0, 0), 1.f, Vector3(-3, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(VecNear(Vectors::Slerp(c.a, c.b, c.t), c.expected, 1e-5f));
  }

  const Vector3 half = Vectors::Slerp(Vector3(1, 0, 0), Vector3(0, 0, 2), 0.5f);
  EXPECT_NEAR(Vectors::Magnitude(half), 1.5f, 1e-6f);
  EXPECT_NEAR(Vectors::Angle(half, Vectors::right), 45.f, 1e-4f);
  EXPECT_NEAR(Vectors::Angle(half, Vectors::forward), 45.f, 1e-4f);
}

TEST(VectorsTest, SlerpOfNearlyOppositeDirectionsStaysOnTheArc) {
  // b is about 0.006 degrees short of opposite, so the arc is still defined but its sine is only
  // about 1e-4. The shortfall also fits within the 1e-2 tolerance against 180 * t.
  const Vector3 a(1, 0, 0), b(-1, 1e-4f, 0);
  // 0.125 is exact in binary, so t reaches 1 without drift and the end point is included.
  for (float t = 0.f; t <= 1.f; t += 0.125f) {
    const Vector3 v = Vectors::Slerp(a, b, t);
    ASSERT_NEAR(Vectors::Magnitude(v), Mathf::Lerp(1.f, Vectors::Magnitude(b), t), 1e-5f) << t;
    ASSERT_NEAR(Vectors::Angle(a, v), 180.f * t, 1e-2f) << t;
  }
}

TEST(VectorsTest, SlerpUnclampedKeepsTurning) {
  EXPECT_TRUE(VecNear(Vectors::SlerpUnclamped(Vector3(1, 0, 0), Vector3(0, 0, 1), 2.f), Vector3(-1, 0, 0),
                      1e-5f));
  // At t = -1 the direction turns 90 degrees backwards to -Z, and the length extrapolates to 1 - 2
  // = -1. The negative length flips the vector to +Z.
  EXPECT_TRUE(VecNear(Vectors::SlerpUnclamped(Vector3(1, 0, 0), Vector3(0, 0, 3), -1.f), Vector3(0, 0, 1),
                      1e-5f));
}

}  // namespace
}  // namespace engine
