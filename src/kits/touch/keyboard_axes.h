#pragma once
// The desktop's move keys as two axes: WASD or the arrows, each axis in [-1, 1], length <= 1.
#include <glm/vec2.hpp>

namespace touch {

[[nodiscard]] glm::vec2 KeyboardAxes();

}  // namespace touch
