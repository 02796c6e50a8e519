#pragma once
// Where content sits in its rectangle: rows top to bottom, columns left to right.
namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

void RegisterTextAnchor();

// 0 (left), 0.5 or 1 (right) along X; 0 (top), 0.5 or 1 (bottom) along Y.
[[nodiscard]] constexpr float AlignmentOnAxis(TextAnchor a, int axis) {
  const int i = static_cast<int>(a);
  return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

}  // namespace engine
