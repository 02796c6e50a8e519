#pragma once
// Linear RGBA colour, each channel nominally in [0, 1] (not clamped: HDR values pass through).
#include "engine/math/types.h"

#include <algorithm>

namespace engine {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  // Exact, channel by channel; use Mathf::Approximately per channel for computed colours.
  friend constexpr bool operator==(const Color&, const Color&) = default;

  // t is clamped to [0, 1].
  [[nodiscard]] static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.f, 1.f));
  }
  [[nodiscard]] static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }

  [[nodiscard]] constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  [[nodiscard]] static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color clear;  // transparent black
  static const Color yellow;
  static const Color gray;   // mid grey, 0.5 per channel
};

inline constexpr Color Color::white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color Color::yellow{1.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.f};

}  // namespace engine
