#pragma once
// A static triangle mesh (floors, walls, level geometry); local-space vertices and three indices
// per triangle. It never simulates as a dynamic body: with a non-kinematic Rigidbody it acts as
// kinematic (logged once).
#include "engine/physics/collider.h"

#include <vector>

namespace engine {

class MeshCollider : public Collider {
  VESK_TYPE(MeshCollider, Collider)

  [[nodiscard]] const std::vector<glm::vec3>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& triangles() const { return triangles_; }
  // Indices out of range or a count not divisible by three are refused (logged, mesh kept).
  [[nodiscard]] bool SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);
  // An empty mesh gives an empty shape that touches nothing.
  [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
