#pragma once
// Scalar helpers for gameplay code. Angles in degrees unless a name says radians.
#include <numbers>

namespace engine {

class Mathf {
 public:
  Mathf() = delete;

  static constexpr float Pi = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = Pi / 180.f;
  static constexpr float Rad2Deg = 180.f / Pi;

  // Returns min when value < min, else max when value > max (so min wins if min > max).
  [[nodiscard]] static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  [[nodiscard]] static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  [[nodiscard]] static constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

  // t is clamped to [0, 1].
  [[nodiscard]] static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  [[nodiscard]] static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  [[nodiscard]] static float InverseLerp(float a, float b, float value);
  // Like Lerp, but takes the short way round 360 degrees. Result is not wrapped.
  [[nodiscard]] static float LerpAngle(float aDegrees, float bDegrees, float t);

  // Steps current toward target by at most maxDelta, never past it; a negative maxDelta moves away.
  [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta);
  // Same in degrees along the shorter arc. Returns target itself once within maxDelta; otherwise the
  // result is current +/- maxDelta, not wrapped into [0, 360).
  [[nodiscard]] static float MoveTowardsAngle(float currentDegrees, float targetDegrees, float maxDelta);
  // Shortest signed difference target - current, in (-180, 180].
  [[nodiscard]] static float DeltaAngle(float currentDegrees, float targetDegrees);

  // |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest denormal): relative for normal magnitudes,
  // and near zero only (almost) exact zeros match.
  [[nodiscard]] static bool Approximately(float a, float b);

  // Halves go to the even neighbour (2.5 -> 2, -0.5 -> -0), independent of the FPU rounding mode.
  [[nodiscard]] static float RoundToEven(float f);
  // RoundToEven as int, saturated at the int limits; NaN gives 0.
  [[nodiscard]] static int RoundToInt(float f);
  // Halves go away from zero (2.5 -> 3, -2.5 -> -3).
  [[nodiscard]] static float RoundAwayFromZero(float f);
  // Saturated at the int limits; NaN gives 0.
  [[nodiscard]] static int FloorToInt(float f);
  [[nodiscard]] static int CeilToInt(float f);

  // Remainder with the sign of the dividend, like C's fmod and C#'s %: FMod(-7, 3) == -1.
  // NaN when b == 0.
  [[nodiscard]] static float FMod(float a, float b);
  // Wraps t into [0, length). [Limit: length > 0]
  [[nodiscard]] static float Repeat(float t, float length);
  // Bounces t between 0 and length. [Limit: length > 0]
  [[nodiscard]] static float PingPong(float t, float length);
  // Interpolates from -> to with an ease-in-out curve on t (3t^2 - 2t^3), t clamped to [0, 1].
  // Note the argument order: the ends first, then t (not the shader edge0/edge1/x form).
  [[nodiscard]] static float SmoothStep(float from, float to, float t);

  // 1 for zero and positive values (and +0/-0 alike), -1 for negative; NaN gives -1.
  [[nodiscard]] static constexpr float Sign(float f) { return f >= 0.f ? 1.f : -1.f; }
};

}  // namespace engine
