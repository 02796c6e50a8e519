/*
 * Checks that matrices built from a position, rotation and scale move points as the plain vector
 * and quaternion expression does, can be inverted, and split back into their parts. One shared
 * table feeds the first three tests, and the last builds a projective matrix by hand. Matrices are
 * indexed column first, so m[2][3] is column 2, row 3.
 */
#include "engine/math/matrices.h"

#include "engine/math/math_assertions.h"
#include "engine/math/rotations.h"
#include "engine/math/vectors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using math_test::SameRotation;
using math_test::Show;
using math_test::VecNear;

struct Trs {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

const Trs kCases[] = {
    {{0, 0, 0}, Rotations::identity, {1, 1, 1}},
    {{1, 2, 3}, Rotations::Euler(0, 90, 0), {2, 2, 2}},
    {{-4, 0.5f, 7}, Rotations::Euler(30, -60, 15), {1, 3, 0.5f}},
    {{0, 0, 0}, Rotations::Euler(10, 20, 30), {-2, 1, 1}},  // mirrored
};

TEST(MatricesTest, TrsScalesThenRotatesThenTranslates) {
  const Vector3 p(0.5f, -1, 2);
  for (const Trs& c : kCases) {
    SCOPED_TRACE(Show(c.position));
    const Matrix4 m = Matrices::TRS(c.position, c.rotation, c.scale);
    // For the second case p scales to (1, -2, 4), the 90 degree yaw turns that to (4, -2, -1), and
    // the position brings it to (5, 0, 2).
    const Vector3 expected = c.position + c.rotation * (c.scale * p);
    EXPECT_TRUE(VecNear(Matrices::MultiplyPoint3x4(m, p), expected, 1e-5f));
    EXPECT_TRUE(VecNear(Matrices::MultiplyPoint(m, p), expected, 1e-5f));
    // A vector is a direction, so the position must not be added.
    EXPECT_TRUE(VecNear(Matrices::MultiplyVector(m, p), c.rotation * (c.scale * p), 1e-5f));
  }
}

TEST(MatricesTest, InverseUndoesTheTransform) {
  const Vector3 p(3, -2, 1);
  for (const Trs& c : kCases) {
    SCOPED_TRACE(Show(c.position));
    const Matrix4 m = Matrices::TRS(c.position, c.rotation, c.scale);
    EXPECT_TRUE(VecNear(Matrices::MultiplyPoint3x4(Matrices::Inverse(m), Matrices::MultiplyPoint3x4(m, p)), p, 1e-5f));
  }
}

TEST(MatricesTest, DecomposeRebuildsTheSameMatrix) {
  for (const Trs& c : kCases) {
    SCOPED_TRACE(Show(c.position));
    const Matrix4 m = Matrices::TRS(c.position, c.rotation, c.scale);
    EXPECT_TRUE(VecNear(Matrices::GetPosition(m), c.position, 1e-6f));
    EXPECT_TRUE(VecNear(Matrices::GetScale(m), c.scale, 1e-5f));
    EXPECT_TRUE(SameRotation(Matrices::GetRotation(m), c.rotation, 1e-3f));
    const Matrix4 rebuilt = Matrices::TRS(Matrices::GetPosition(m), Matrices::GetRotation(m), Matrices::GetScale(m));
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(VecNear(rebuilt[col], m[col], 1e-5f)) << col;
  }
  // Any single mirrored axis reads back as a mirrored x with a matching rotation.
  const Matrix4 m = Matrices::TRS({}, Rotations::Euler(0, 30, 0), {1, -1, 1});
  // The scale does not come back as {1, -1, 1}, so only the rebuilt matrix can be compared.
  // Mirroring y equals mirroring x and then making a half turn about z.
  const Matrix4 rebuilt = Matrices::TRS({}, Matrices::GetRotation(m), Matrices::GetScale(m));
  for (int col = 0; col < 4; ++col) EXPECT_TRUE(VecNear(rebuilt[col], m[col], 1e-5f)) << col;
  // A zero scale collapses an axis to a column without direction, so the 30 degree yaw is given up
  // for exactly identity.
  EXPECT_EQ(Matrices::GetRotation(Matrices::TRS({}, Rotations::Euler(0, 30, 0), {0, 1, 1})), Rotations::identity);
}

TEST(MatricesTest, MultiplyPointDividesByW) {
  Matrix4 m = Matrices::identity;
  m[3][3] = 0.f;
  m[2][3] = 1.f;  // w = z
  // Here w is 2, so (2, 4, 2) becomes (1, 2, 1); the 3x4 form ignores the bottom row and returns
  // the point unchanged.
  EXPECT_TRUE(VecNear(Matrices::MultiplyPoint(m, Vector3(2, 4, 2)), Vector3(1, 2, 1), 1e-6f));
  EXPECT_TRUE(VecNear(Matrices::MultiplyPoint3x4(m, Vector3(2, 4, 2)), Vector3(2, 4, 2), 1e-6f));
}

}  // namespace
}  // namespace engine
