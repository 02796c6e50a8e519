#pragma once
// Vector helpers on Vector2/Vector3. Lengths in world units, angles in degrees.
// Directions shorter than Vectors::kEpsilon count as zero.
#include "engine/math/types.h"

namespace engine {

class Vectors {
 public:
  Vectors() = delete;

  // Below this length a vector has no usable direction.
  static constexpr float kEpsilon = 1e-5f;

  static constexpr Vector3 forward{0.f, 0.f, 1.f};
  static constexpr Vector3 back{0.f, 0.f, -1.f};
  static constexpr Vector3 up{0.f, 1.f, 0.f};
  static constexpr Vector3 down{0.f, -1.f, 0.f};
  static constexpr Vector3 right{1.f, 0.f, 0.f};
  static constexpr Vector3 left{-1.f, 0.f, 0.f};
  static constexpr Vector3 one{1.f, 1.f, 1.f};
  static constexpr Vector3 zero{0.f, 0.f, 0.f};

  [[nodiscard]] static float Magnitude(Vector2 v);
  [[nodiscard]] static float Magnitude(Vector3 v);
  [[nodiscard]] static float SqrMagnitude(Vector2 v);
  [[nodiscard]] static float SqrMagnitude(Vector3 v);
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b);
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b);
  // Unit length, or zero when v is shorter than kEpsilon.
  [[nodiscard]] static Vector2 Normalized(Vector2 v);
  [[nodiscard]] static Vector3 Normalized(Vector3 v);
  [[nodiscard]] static float Dot(Vector2 a, Vector2 b);
  [[nodiscard]] static float Dot(Vector3 a, Vector3 b);
  [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b);

  // t clamped to [0, 1].
  [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
  [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  // Moves at most maxDistanceDelta toward target and never past it; negative values move away.
  [[nodiscard]] static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Shortens v to maxLength if longer. [Limit: maxLength >= 0]
  [[nodiscard]] static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength);

  // Unsigned angle in [0, 180]; 0 when either vector is zero.
  [[nodiscard]] static float Angle(Vector2 from, Vector2 to);
  [[nodiscard]] static float Angle(Vector3 from, Vector3 to);
  // In (-180, 180], positive counter-clockwise (from +X toward +Y).
  [[nodiscard]] static float SignedAngle(Vector2 from, Vector2 to);
  // Angle(from, to), negative when cross(from, to) points against axis.
  [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

  // v with its component along planeNormal removed; v itself for a zero normal.
  [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Component of v along onNormal; zero for a zero onNormal.
  [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Mirrors direction off a surface. [Limit: normal of unit length]
  [[nodiscard]] static Vector2 Reflect(Vector2 direction, Vector2 normal);
  [[nodiscard]] static Vector3 Reflect(Vector3 direction, Vector3 normal);
  // A unit vector perpendicular to v: the one nearest +Y, or nearest +X when v is vertical.
  // Zero for a zero v. Used wherever a turn of 180 degrees needs an axis.
  [[nodiscard]] static Vector3 AnyPerpendicular(Vector3 v);

  // Direction turns along the great circle, length changes linearly; t clamped to [0, 1].
  // Zero-length ends fall back to a linear blend; opposite directions turn about
  // AnyPerpendicular(a).
  [[nodiscard]] static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
};

}  // namespace engine
