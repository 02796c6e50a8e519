/*
 * Moves a convex shape through a Bullet collision world by repeated sweeps and returns the end
 * position with the sides it touched, changing neither the world nor the controller. The phases
 * run in order: upward motion, a lift by the step height when grounded, the horizontal slide, then
 * a drop that undoes the lift and applies downward motion. They share the position, flags and last
 * hit point, so each starts where the one before stopped.
 */
#include "engine/physics/character_motor.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool Blocks(const btCollisionObject* o, const btCollisionObject* self) {
  return o != self && o->hasContactResponse() && o->getUserPointer() != nullptr;
}

// The constructor normalises to - from, so the two must differ; sweep ensures this by returning
// early for tiny moves and adding the skin to the rest.
struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
  SweepFilter(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // The normal points out of the surface, so a negative dot product means approach. Returning
    // before the base call leaves the closest fraction untouched, and a farther surface can still
    // become the hit.
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces it is moving away from (the floor under a step up) do not stop it.
    if (n.dot(dir_) >= -1e-3f) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const btCollisionObject* self_;
  btVector3 dir_;
};

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self_);
  }
  const btCollisionObject* self_;
};

}  // namespace

CharacterMotor::Result CharacterMotor::Move(const btCollisionWorld& world, const btCollisionObject& self,
                                            const btConvexShape& shape, const CharacterController& cc, glm::vec3 start,
                                            float foot, bool grounded, glm::vec3 motion) {
  const float skin = std::max(cc.skinWidth, 1e-3f);
  // Compared with the y of a unit normal: a limit of 45 degrees gives about 0.707, and flatter
  // ground has a larger y.
  const float walkable = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.f, 90.f)));
  // With foot 1, stepOffset 0.3 and skin 0.02 this is 1.32. It stays tied to the starting foot
  // while pos changes.
  const float stepTop = foot + std::max(cc.stepOffset, 0.f) + skin;
  glm::vec3 pos = start;
  glm::vec3 hitPoint(0.f);
  CollisionFlags flags = CollisionFlags::None;

  // The share of `delta` that can be moved keeping `skin` from what it would hit.
  auto sweep = [&](glm::vec3 delta, glm::vec3& normal) -> float {
    const float len = glm::length(delta);
    if (len < 1e-6f) return 1.f;
    const glm::vec3 dir = delta / len;
    const btVector3 from = Bt(pos);
    const btVector3 to = Bt(pos + dir * (len + skin));
    SweepFilter cb(from, to, &self);
    btTransform a;
    a.setIdentity();
    a.setOrigin(from);
    btTransform b;
    b.setIdentity();
    b.setOrigin(to);
    world.convexSweepTest(&shape, a, b, cb);
    if (!cb.hasHit()) return 1.f;
    normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hitPoint = Gl(cb.m_hitPointWorld);
    // With len 1, skin 0.02 and a hit at fraction 0.5 this is 0.51 - 0.02 = 0.49. A surface
    // already nearer than the skin gives a negative value, clamped to 0.
    return std::clamp((cb.m_closestHitFraction * (len + skin) - skin) / len, 0.f, 1.f);
  };
  // The round bottom resting on a ledge's edge sees a steep normal; what counts is the ledge top.
  auto onStepEdge = [&](glm::vec3 n) {
    // The reversed horizontal part of the normal points over the ledge, so a short ray 2 cm
    // further in finds its top. A vertical normal has no such direction.
    glm::vec3 inward(-n.x, 0.f, -n.z);
    if (glm::length(inward) < 1e-4f) return false;
    inward = glm::normalize(inward) * 0.02f;
    const btVector3 from = Bt(hitPoint + inward + glm::vec3(0, 0.05f, 0));
    const btVector3 to = Bt(hitPoint + inward - glm::vec3(0, 0.05f, 0));
    RayFilter ray(from, to, &self);
    world.rayTest(from, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= walkable;
  };
  auto classify = [&](glm::vec3 n) {
    if (n.y >= walkable)
      flags = flags | CollisionFlags::Below;
    else if (n.y < -0.7f)
      flags = flags | CollisionFlags::Above;
    else
      flags = flags | CollisionFlags::Sides;
  };
  bool stepping = false;
  // Collide and slide; `level` keeps a walk from climbing slopes steeper than the limit, and a
  // fall stops on walkable ground instead of sliding off ledges it stands on.
  auto slide = [&](glm::vec3 delta, bool level) {
    const bool falling = delta.y < 0 && delta.x == 0 && delta.z == 0;
    for (int i = 0; i < 4 && glm::length(delta) > 1e-5f; ++i) {
      glm::vec3 n(0.f);
      const float f = sweep(delta, n);
      pos += delta * f;
      if (f >= 1.f) return;
      classify(n);
      if (falling && (n.y >= walkable || (stepping && hitPoint.y <= stepTop && onStepEdge(n)))) {
        flags = flags | CollisionFlags::Below;
        return;
      }
      // Anything touched above the highest climbable step is a wall, however it is sloped.
      if (level && (n.y < walkable || hitPoint.y > stepTop)) {
        // Without its height the normal is that of an upright wall: (0.8, 0.6, 0) becomes (1, 0,
        // 0), so the slide gains no upward part.
        n.y = 0;
        if (glm::length(n) < 1e-5f) return;
        n = glm::normalize(n);
      }
      delta *= 1.f - f;
      // Removes the part going into the surface: (1, 0, 1) against normal (-1, 0, 0) leaves (0, 0,
      // 1).
      delta -= n * glm::dot(delta, n);
    }
  };

  const glm::vec3 horizontal(motion.x, 0.f, motion.z);
  if (motion.y > 0) slide({0.f, motion.y, 0.f}, false);
  float climbed = 0.f;
  if (glm::length(horizontal) > 1e-6f && grounded && cc.stepOffset > 0) {
    const float before = pos.y;
    slide({0.f, cc.stepOffset, 0.f}, false);
    // The height really gained, less than stepOffset under a low ceiling; the final drop takes
    // back this amount.
    climbed = pos.y - before;
  }
  slide(horizontal, true);
  stepping = climbed > 0;
  const float down = climbed + std::max(-motion.y, 0.f);
  if (down > 0) slide({0.f, -down, 0.f}, false);
  return {pos, flags};
}

}  // namespace engine
