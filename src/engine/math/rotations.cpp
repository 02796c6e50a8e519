/*
 * Creates, converts, compares and blends quaternion rotations. Normalize guards many of the entry
 * points, turning a near-zero quaternion into identity before anything divides by its length. The
 * clamped blends limit t and hand over to their unclamped versions, and RotateTowards turns a
 * degree limit into a t for SlerpUnclamped. Since q and -q are the same rotation, the blends and
 * Angle deal with the sign themselves.
 */
#include "engine/math/rotations.h"

#include "engine/math/mathf.h"
#include "engine/math/vectors.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Into [0, 360), with values a rounding step below 360 (and -0) read as 0.
float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to 360 itself, which must not leave the
  // half-open range. An ordinary -30 becomes 330.
  if (d >= 360.f - 1e-4f) d = 0.f;
  return d + 0.f;  // turns -0 into +0
}

}  // namespace

Quaternion Rotations::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = glm::angleAxis(xDegrees * Mathf::Deg2Rad, Vectors::right);
  const Quaternion qy = glm::angleAxis(yDegrees * Mathf::Deg2Rad, Vectors::up);
  const Quaternion qz = glm::angleAxis(zDegrees * Mathf::Deg2Rad, Vectors::forward);
  // The rightmost factor acts first. EulerAngles reads its matrix entries for exactly this order,
  // so the two must change together.
  return qy * qx * qz;
}

Quaternion Rotations::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 Rotations::EulerAngles(Quaternion q) {
  if (Dot(q, q) < 1e-20f) return Vector3(0.f);
  q = glm::normalize(q);
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  // Entries of R = Ry * Rx * Rz, row-major names: m12 = row 1, column 2.
  const float m02 = 2.f * (x * z + w * y);
  const float m22 = 1.f - 2.f * (x * x + y * y);
  const float m10 = 2.f * (x * y + w * z);
  const float m11 = 1.f - 2.f * (x * x + z * z);
  const float m12 = 2.f * (y * z - w * x);
  const float m00 = 1.f - 2.f * (y * y + z * z);
  const float m20 = 2.f * (x * z - w * y);

  // m12 is -sin(pitch); rounding can push it slightly past 1.
  const float sinPitch = std::clamp(-m12, -1.f, 1.f);
  const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  float pitch, yaw, roll;
  // 5e-4 is about 0.03 degrees from vertical. Closer than that, m10, m11, m02 and m22 are all near
  // zero and their atan2 would be noise.
  if (cosPitch < 5e-4f) {
    // Straight up or down: yaw and roll turn about the same line, so give it all to yaw.
    pitch = sinPitch > 0.f ? 90.f : -90.f;
    yaw = std::atan2(-m20, m00) * Mathf::Rad2Deg;
    roll = 0.f;
  } else {
    pitch = std::atan2(sinPitch, cosPitch) * Mathf::Rad2Deg;
    yaw = std::atan2(m02, m22) * Mathf::Rad2Deg;
    roll = std::atan2(m10, m11) * Mathf::Rad2Deg;
  }
  return {NormalizeDegrees(pitch), NormalizeDegrees(yaw), NormalizeDegrees(roll)};
}

Quaternion Rotations::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = Vectors::Normalized(axis);
  if (unit == Vectors::zero) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Rotations::AngleAxisPair Rotations::ToAngleAxis(Quaternion q) {
  q = Normalize(q);
  const Vector3 v(q.x, q.y, q.z);
  const float sinHalf = glm::length(v);
  if (sinHalf < 1e-7f) return {};
  // The half angle runs up to 180 degrees, so a negative w gives a turn above 180: w = -0.5 reads
  // as 2 * 120 = 240 degrees.
  return {2.f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg, v / sinHalf};
}

Quaternion Rotations::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = Vectors::Normalized(forward);
  if (f == Vectors::zero) return identity;
  const Vector3 r = glm::cross(up, f);
  const float rLength = glm::length(r);
  // Also taken when up is zero, since the cross product then has no length to divide by.
  if (rLength < 1e-6f) return FromToRotation(Vectors::forward, f);
  const Vector3 right = r / rLength;
  const Vector3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion Rotations::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = Vectors::Normalized(from);
  const Vector3 b = Vectors::Normalized(to);
  if (a == Vectors::zero || b == Vectors::zero) return identity;
  const float d = glm::dot(a, b);
  // Near opposite, both 1 + d and the cross product vanish, leaving nothing to normalise. A half
  // turn has w = cos(90 degrees) = 0, so the axis alone is the quaternion.
  if (d < -1.f + 1e-6f) {
    const Vector3 axis = Vectors::AnyPerpendicular(a);
    return {0.f, axis.x, axis.y, axis.z};
  }
  // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
  const Vector3 c = glm::cross(a, b);
  // From +Z to +X, d is 0 and c is +Y, giving (1, 0, 1, 0) before normalising: 90 degrees about
  // +Y.
  return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

float Rotations::Angle(Quaternion a, Quaternion b) {
  // Relative turn; atan2 stays exact near 0 where 2 * acos(|dot|) loses about 0.04 degrees.
  const Quaternion r = glm::conjugate(a) * b;
  const float sinHalf = glm::length(Vector3(r.x, r.y, r.z));
  // The absolute w folds turns above 180 onto the shorter way, so a relative 270 degrees reads as
  // 90. Scaling either input scales both atan2 arguments alike, so they need not be unit length.
  return 2.f * std::atan2(sinHalf, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Rotations::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Rotations::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = Normalize(a);
  b = Normalize(b);
  float cosAngle = Dot(a, b);
  if (cosAngle < 0.f) {
    b = -b;
    cosAngle = -cosAngle;
  }
  // 0.9995 is about 1.8 degrees between the quaternions, or 3.6 degrees of actual turn, where a
  // straight blend is nearly the same.
  if (cosAngle > 0.9995f) return Normalize(a + (b - a) * t);  // sin(angle) too small to divide by
  const float angle = std::acos(cosAngle);
  const float sinAngle = std::sin(angle);
  const float wa = std::sin((1.f - t) * angle) / sinAngle;
  const float wb = std::sin(t * angle) / sinAngle;
  return Normalize(a * wa + b * wb);
}

Quaternion Rotations::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Rotations::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.f) b = -b;
  return Normalize(a + (b - a) * t);
}

Quaternion Rotations::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // The first test keeps a zero angle out of the division below when maxDegrees is negative.
  if (angle < 1e-6f || angle <= maxDegrees) return Normalize(to);
  // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t, which
  // is why the unclamped form is used.
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

// Divides the conjugate by the squared length, so q need not be unit length but must not be zero.
Quaternion Rotations::Inverse(Quaternion q) { return glm::inverse(q); }

Quaternion Rotations::Normalize(Quaternion q) {
  const float sqr = Dot(q, q);
  if (sqr < 1e-20f) return identity;
  return q / std::sqrt(sqr);
}

float Rotations::Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }

}  // namespace engine
