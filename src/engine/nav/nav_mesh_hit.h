#pragma once
#include <glm/vec3.hpp>

namespace engine {

// What SamplePosition found: the nearest point on the mesh.
struct NavMeshHit {
  glm::vec3 position{0.f};
  float distance = 0.f;  // from the sampled point, metres
  int mask = 0;          // area bit of the polygon found (1 << area)
  int area = 0;          // its area index [0, 15]
};

}  // namespace engine
