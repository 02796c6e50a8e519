/*
 * Prints vectors and quaternions as text and compares them within a tolerance, returning a gtest
 * AssertionResult so that EXPECT_TRUE around a call reports both values on failure. VecNear checks
 * component by component, while SameRotation first reduces the two quaternions to one angle
 * through Rotations::Angle.
 */
#pragma once
// Tolerant comparisons for math tests that print both sides when they fail.
#include "engine/math/rotations.h"
#include "engine/math/types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace engine::math_test {

template <glm::length_t L>
std::string Show(const glm::vec<L, float, glm::defaultp>& v) {
  std::ostringstream s;
  s << '(';
  for (glm::length_t i = 0; i < L; ++i) s << (i ? ", " : "") << v[i];
  s << ')';
  return s.str();
}
inline std::string Show(Quaternion q) {
  std::ostringstream s;
  s << "(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ')';
  return s.str();
}

template <class V>
::testing::AssertionResult VecNear(V actual, V expected, float tolerance) {
  for (int i = 0; i < V::length(); ++i) {
    // The negated <= makes a NaN difference fail, because comparisons with NaN are false; a plain
    // > would let it pass.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure()
             << Show(actual) << " differs from " << Show(expected) << " by more than " << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

// Same orientation (q and -q alike), within toleranceDegrees.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees) {
  const float angle = Rotations::Angle(actual, expected);
  // A NaN angle is not <= the tolerance either, so it falls through to the failure.
  if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(actual) << " is " << angle << " degrees from "
                                       << Show(expected);
}

}  // namespace engine::math_test
