#pragma once
// 4x4 matrix helpers for transforms. Matrices are column-major and act on column vectors
// (m * v), so TRS applies scale, then rotation, then translation.
#include "engine/math/types.h"

namespace engine {

class Matrices {
 public:
  Matrices() = delete;

  static constexpr Matrix4 identity{1.f};

  [[nodiscard]] static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Full projective transform of a point, divided by w when w is neither 0 nor 1.
  [[nodiscard]] static Vector3 MultiplyPoint(const Matrix4& m, Vector3 point);
  // Affine transform of a point, ignoring the bottom row; the fast path for TRS matrices.
  [[nodiscard]] static Vector3 MultiplyPoint3x4(const Matrix4& m, Vector3 point);
  // Direction or offset: rotation and scale only, no translation.
  [[nodiscard]] static Vector3 MultiplyVector(const Matrix4& m, Vector3 vector);
  // General inverse; the result is meaningless for a singular matrix (e.g. a zero scale).
  [[nodiscard]] static Matrix4 Inverse(const Matrix4& m);

  // Read back the parts of a TRS matrix. Scale is exact without shear; a mirrored matrix
  // (negative determinant) reports a negative x scale.
  [[nodiscard]] static Vector3 GetPosition(const Matrix4& m);
  [[nodiscard]] static Vector3 GetScale(const Matrix4& m);
  // Identity when a column has zero length.
  [[nodiscard]] static Quaternion GetRotation(const Matrix4& m);
};

}  // namespace engine
