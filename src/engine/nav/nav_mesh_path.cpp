/*
 * Measures a path by adding up its corner distances; fewer than two corners give 0.
 */
#include "engine/nav/nav_mesh_path.h"

#include <glm/geometric.hpp>

namespace engine {

float NavMeshPath::length() const {
  float sum = 0.f;
  for (std::size_t i = 1; i < corners_.size(); ++i) sum += glm::distance(corners_[i - 1], corners_[i]);
  return sum;
}

}  // namespace engine
