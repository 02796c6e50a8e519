#pragma once
// Insets from the four edges of a rectangle, in its local units (a layout's padding).
#include "engine/core/type_of.h"

namespace engine {

struct RectOffset {
  VESK_RECORD(RectOffset)
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  [[nodiscard]] int horizontal() const { return left + right; }
  [[nodiscard]] int vertical() const { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

void RegisterRectOffset();

}  // namespace engine
