/*
 * Builds, applies and takes apart 4x4 transforms. TRS composes a matrix, the Multiply methods run
 * points and offsets through it, and the Get methods read its columns back. GetRotation relies on
 * GetScale for both the column lengths and the mirror sign.
 */
#include "engine/math/matrices.h"

#include "engine/math/rotations.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4 Matrices::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 m = glm::mat4_cast(Rotations::Normalize(rotation));
  // Scaling whole columns gives rotation * scale, so scale acts first, along the local axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.f);
  return m;
}

Vector3 Matrices::MultiplyPoint(const Matrix4& m, Vector3 point) {
  const Vector4 p = m * Vector4(point, 1.f);
  if (p.w == 0.f || p.w == 1.f) return Vector3(p);
  return Vector3(p) / p.w;
}

Vector3 Matrices::MultiplyPoint3x4(const Matrix4& m, Vector3 point) {
  return Vector3(m[0]) * point.x + Vector3(m[1]) * point.y + Vector3(m[2]) * point.z + Vector3(m[3]);
}

Vector3 Matrices::MultiplyVector(const Matrix4& m, Vector3 vector) {
  return Vector3(m[0]) * vector.x + Vector3(m[1]) * vector.y + Vector3(m[2]) * vector.z;
}

Matrix4 Matrices::Inverse(const Matrix4& m) { return glm::inverse(m); }

Vector3 Matrices::GetPosition(const Matrix4& m) { return Vector3(m[3]); }

Vector3 Matrices::GetScale(const Matrix4& m) {
  Vector3 s(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  // Lengths lose the sign: a TRS scale of (1, -2, 1) reads back as (-1, 2, 1).
  if (glm::determinant(glm::mat3(m)) < 0.f) s.x = -s.x;
  return s;
}

Quaternion Matrices::GetRotation(const Matrix4& m) {
  const Vector3 s = GetScale(m);
  if (s.x == 0.f || s.y == 0.f || s.z == 0.f) return Rotations::identity;
  // Dividing by the signed x scale turns a mirrored basis into a proper rotation, which quat_cast
  // needs.
  const glm::mat3 r{Vector3(m[0]) / s.x, Vector3(m[1]) / s.y, Vector3(m[2]) / s.z};
  return Rotations::Normalize(glm::quat_cast(r));
}

}  // namespace engine
