#pragma once
// Quaternion rotations. Angles in degrees. Euler angles (x pitch, y yaw, z roll) apply roll about
// +Z first, then pitch about +X, then yaw about +Y: Euler(x, y, z) = AngleAxis(y, up) *
// AngleAxis(x, right) * AngleAxis(z, forward). Positive yaw turns +Z toward +X; positive pitch
// tips +Z down toward -Y. Rotate a vector with `q * v`.
#include "engine/math/types.h"

namespace engine {

class Rotations {
 public:
  Rotations() = delete;

  static constexpr Quaternion identity{1.f, 0.f, 0.f, 0.f};

  [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  [[nodiscard]] static Quaternion Euler(Vector3 degrees);
  // Each angle in [0, 360); results within 1e-4 of 360 read as 0. Straight up or down (pitch
  // 90 or 270) the roll reads 0 and the yaw carries the whole turn about the vertical.
  [[nodiscard]] static Vector3 EulerAngles(Quaternion q);

  // Turn of `degrees` about `axis` (any length; a zero axis gives identity).
  [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
  struct AngleAxisPair {
    float degrees = 0.f;            // in [0, 360]
    Vector3 axis{1.f, 0.f, 0.f};  // unit; +X when the angle is 0
  };
  [[nodiscard]] static AngleAxisPair ToAngleAxis(Quaternion q);

  // Rotation taking +Z to `forward` and +Y as near `up` as possible. A zero forward gives identity;
  // a forward parallel to up gives FromToRotation(+Z, forward).
  [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = {0.f, 1.f, 0.f});
  // Smallest rotation taking direction `from` to direction `to`; identity if either is zero.
  // Opposite directions turn 180 degrees about Vectors::AnyPerpendicular(from).
  [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to);

  // Angle between two orientations in [0, 180]; 0 for equal or negated quaternions.
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b);

  // Shortest-arc spherical blend, t clamped to [0, 1]; the result is unit length.
  [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear blend along the shorter arc, t clamped to [0, 1]; cheaper than Slerp.
  [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from toward to by at most maxDegrees, never past it; negative values turn away.
  [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  [[nodiscard]] static Quaternion Inverse(Quaternion q);
  // Unit length; identity for a zero quaternion.
  [[nodiscard]] static Quaternion Normalize(Quaternion q);
  [[nodiscard]] static float Dot(Quaternion a, Quaternion b);
};

}  // namespace engine
