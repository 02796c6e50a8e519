#pragma once
// An oriented box; size is the full edge length per local axis, metres before scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  VESK_TYPE(BoxCollider, Collider)
  static void RegisterType();

  [[nodiscard]] glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);  // each component [> 0]
  [[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

 private:
  glm::vec3 size_{1.f};
};

}  // namespace engine
