#pragma once
// The nearest accepted collision object along a ray, walking Bullet's broadphase. Boxes and
// spheres are solved exactly here (most level geometry); other shapes use Bullet's narrow phase.
// A ray that starts inside an object does not hit it. Metres.
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

class btBroadphaseInterface;
class btCollisionObject;

namespace engine {

class RayQuery {
 public:
  struct Hit {
    float distance = 0.f;
    glm::vec3 normal{0.f};  // unit length
    const btCollisionObject* object = nullptr;
  };
  using Accept = std::function<bool(const btCollisionObject&)>;

  // `direction` unit length, `reach` [>= 0].
  [[nodiscard]] static std::optional<Hit> Nearest(btBroadphaseInterface& broadphase, glm::vec3 origin,
                                                  glm::vec3 direction, float reach, const Accept& accept);
};

}  // namespace engine
