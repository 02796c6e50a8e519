#include "engine/physics/box_collider.h"

#include "engine/core/type_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = glm::max(size, glm::vec3(1e-4f));
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
  const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps the margin inside the box; a thin box must not be all margin.
  shape->setMargin(std::min({0.04f, half.x, half.y, half.z}));
  return shape;
}

void BoxCollider::RegisterType() {
  Register<BoxCollider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace engine
