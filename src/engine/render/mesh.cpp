/*
 * Finds the corners of a mesh's bounding box by scanning all the vertices on each call.
 */
#include "engine/render/mesh.h"

#include <glm/common.hpp>

namespace engine {

glm::vec3 Mesh::boundsMin() const {
  if (vertices.empty()) return glm::vec3(0.f);
  // Starting from a real vertex keeps the origin from widening the box.
  glm::vec3 m = vertices.front();
  for (const auto& v : vertices) m = glm::min(m, v);
  return m;
}

glm::vec3 Mesh::boundsMax() const {
  if (vertices.empty()) return glm::vec3(0.f);
  glm::vec3 m = vertices.front();
  for (const auto& v : vertices) m = glm::max(m, v);
  return m;
}

}  // namespace engine
