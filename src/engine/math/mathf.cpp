#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Float to int without undefined behaviour for values out of range.
int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  // 2^31 is exact in float; anything at or past it does not fit.
  if (f >= 2147483648.f) return std::numeric_limits<int>::max();
  if (f < -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

}  // namespace

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float aDegrees, float bDegrees, float t) {
  return aDegrees + DeltaAngle(aDegrees, bDegrees) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float currentDegrees, float targetDegrees, float maxDelta) {
  const float delta = DeltaAngle(currentDegrees, targetDegrees);
  if (-maxDelta < delta && delta < maxDelta) return targetDegrees;
  return MoveTowards(currentDegrees, currentDegrees + delta, maxDelta);
}

float Mathf::DeltaAngle(float currentDegrees, float targetDegrees) {
  float delta = Repeat(targetDegrees - currentDegrees, 360.f);
  if (delta > 180.f) delta -= 360.f;
  return delta;
}

bool Mathf::Approximately(float a, float b) {
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   8.f * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < tolerance;
}

float Mathf::RoundToEven(float f) {
  // Only an exact half differs from rounding away from zero; f / 2 is exact, so this stays exact.
  if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.f * std::round(f * 0.5f);
  return std::round(f);
}

int Mathf::RoundToInt(float f) { return SaturateToInt(RoundToEven(f)); }
float Mathf::RoundAwayFromZero(float f) { return std::round(f); }
int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }

float Mathf::FMod(float a, float b) { return std::fmod(a, b); }

float Mathf::Repeat(float t, float length) {
  const float r = t - std::floor(t / length) * length;
  // Rounding can land a hair outside; both ends are the same point on the cycle.
  if (r >= length || r < 0.f) return 0.f;
  return r;
}

float Mathf::PingPong(float t, float length) {
  return length - std::fabs(Repeat(t, length * 2.f) - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.f - 2.f * t);
  return from + (to - from) * t;
}

}  // namespace engine
