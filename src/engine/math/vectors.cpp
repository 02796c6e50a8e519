/*
 * Implements length, angle, projection and blending operations on 2D and 3D vectors. Templates in
 * the unnamed namespace hold the logic that both sizes share, and the public overloads forward to
 * them. Normalized returns an exact zero for a vector too short to have a direction, so
 * AnyPerpendicular and other callers can test for it with ==. AnyPerpendicular in turn supplies
 * the axis when SlerpUnclamped meets opposite directions.
 */
#include "engine/math/vectors.h"

#include "engine/math/mathf.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// One body for both vector sizes.
template <class V>
V NormalizedImpl(V v) {
  const float length = glm::length(v);
  return length > Vectors::kEpsilon ? v / length : V(0.f);
}

template <class V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
  const V delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters for a negative step, which would otherwise reach the division with
  // distance 0.
  if (distance == 0.f || distance <= maxDistanceDelta) return target;
  // From (0, 0) toward (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6).
  return current + delta / distance * maxDistanceDelta;
}

template <class V>
V ClampMagnitudeImpl(V v, float maxLength) {
  const float sqr = glm::dot(v, v);
  // Comparing squares avoids the root for vectors already short enough, and returns a zero vector
  // before the division.
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

// The z component of the 3D cross product: positive when b lies counter-clockwise from a.
float Cross2(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

float Vectors::Magnitude(Vector2 v) { return glm::length(v); }
float Vectors::Magnitude(Vector3 v) { return glm::length(v); }
float Vectors::SqrMagnitude(Vector2 v) { return glm::dot(v, v); }
float Vectors::SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
float Vectors::Distance(Vector2 a, Vector2 b) { return glm::length(b - a); }
float Vectors::Distance(Vector3 a, Vector3 b) { return glm::length(b - a); }
Vector2 Vectors::Normalized(Vector2 v) { return NormalizedImpl(v); }
Vector3 Vectors::Normalized(Vector3 v) { return NormalizedImpl(v); }
float Vectors::Dot(Vector2 a, Vector2 b) { return glm::dot(a, b); }
float Vectors::Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
Vector3 Vectors::Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }

Vector2 Vectors::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vectors::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vectors::LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Vectors::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector2 Vectors::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector3 Vectors::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector2 Vectors::ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector3 Vectors::ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }

// atan2 of |cross| and dot keeps small angles accurate where acos of a near-1 dot does not.
float Vectors::Angle(Vector2 from, Vector2 to) {
  return std::atan2(std::fabs(Cross2(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}
// Both atan2 arguments scale with the two lengths, so the inputs need no normalising. A zero
// vector gives atan2(0, 0), which is 0.
float Vectors::Angle(Vector3 from, Vector3 to) {
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Mathf::Rad2Deg;
}
float Vectors::SignedAngle(Vector2 from, Vector2 to) {
  // Sign(0) is 1, so exactly opposite vectors whose cross product is zero read as +180, not -180.
  return Angle(from, to) * Mathf::Sign(Cross2(from, to));
}
float Vectors::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Only the side that axis points to matters, not its length; an axis perpendicular to the cross
  // product leaves the angle positive.
  return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vector3 Vectors::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  const float sqr = glm::dot(planeNormal, planeNormal);
  if (sqr < kEpsilon * kEpsilon) return v;
  // Dividing by the squared length lets planeNormal have any usable length: v = (1, 5, 0) with
  // normal (0, 2, 0) removes 2.5 normals and leaves (1, 0, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}
Vector3 Vectors::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = glm::dot(onNormal, onNormal);
  if (sqr < kEpsilon * kEpsilon) return zero;
  return onNormal * (glm::dot(v, onNormal) / sqr);
}
Vector2 Vectors::Reflect(Vector2 direction, Vector2 normal) {
  // Direction (1, -1) on normal (0, 1) has dot -1 and becomes (1, 1).
  return direction - 2.f * glm::dot(normal, direction) * normal;
}
Vector3 Vectors::Reflect(Vector3 direction, Vector3 normal) {
  return direction - 2.f * glm::dot(normal, direction) * normal;
}

Vector3 Vectors::AnyPerpendicular(Vector3 v) {
  const Vector3 n = Normalized(v);
  if (n == zero) return zero;
  // Removing the part of up along n leaves the perpendicular nearest to up.
  Vector3 axis = up - n * glm::dot(up, n);
  // The squared length falls below 1e-6 when v is within about 0.06 degrees of vertical; what is
  // left of up is then too short to trust, so right takes its place.
  if (glm::dot(axis, axis) < 1e-6f) axis = right - n * glm::dot(right, n);
  return glm::normalize(axis);
}

Vector3 Vectors::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vectors::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = glm::length(a);
  const float lengthB = glm::length(b);
  // Must come before the divisions below, which need both lengths to be nonzero.
  if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 ua = a / lengthA;
  const Vector3 ub = b / lengthB;
  const Vector3 c = glm::cross(ua, ub);
  const float sinAngle = glm::length(c);
  const float cosAngle = glm::dot(ua, ub);
  Vector3 axis;
  float angle;
  // A cross product near zero means parallel or opposite, and gives no axis; the sign of the
  // cosine tells which.
  if (sinAngle > 1e-6f) {
    axis = c / sinAngle;
    angle = std::atan2(sinAngle, cosAngle);
  } else if (cosAngle > 0.f) {
    return LerpUnclamped(a, b, t);  // same direction: only the length changes
  } else {
    axis = AnyPerpendicular(ua);
    angle = Mathf::Pi;
  }
  // Rodrigues' rotation of ua about an axis perpendicular to it.
  const float turn = angle * t;
  // The formula's third term, along the axis, drops out because axis and ua are perpendicular.
  const Vector3 direction = ua * std::cos(turn) + glm::cross(axis, ua) * std::sin(turn);
  // Halfway from (1, 0, 0) to (0, 3, 0) the turn is 45 degrees and the length 2, giving about
  // (1.41, 1.41, 0).
  return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

}  // namespace engine
