#pragma once
// One key of a clip curve. Scalar curves (float, int, bool, active) read `value`; vector and
// colour curves read `vector` (x y z w, or r g b a; quaternion fields take Euler degrees in xyz).
#include "engine/core/type_of.h"

#include <glm/vec4.hpp>

namespace engine {

struct Keyframe {
  VESK_RECORD(Keyframe)

  float time = 0;  // seconds from the clip start [>= 0]
  float value = 0;
  glm::vec4 vector{0.f};
};

void RegisterKeyframe();

}  // namespace engine
