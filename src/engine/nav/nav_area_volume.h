#pragma once
// A box footprint that gives the mesh inside it an area, in world space (metres).
#include <glm/vec3.hpp>

#include <array>

namespace engine {

struct NavAreaVolume {
  std::array<glm::vec3, 4> corners{};  // the footprint (y ignored), in order around
  float minY = 0.f;
  float maxY = 0.f;
  int area = 0;
};

}  // namespace engine
