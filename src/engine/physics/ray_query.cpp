/*
 * Finds the nearest hit by handing a walker to the broadphase, which calls process for the objects
 * whose bounds the ray may cross. Each accepted object goes to a solver picked by its shape type,
 * and a closer result replaces the stored one. That distance also shortens the walk, so later
 * candidates are tested against a smaller reach. The direction must be unit length, because ray
 * parameters are used directly as distances.
 */
#include "engine/physics/ray_query.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct NearestWalk : btBroadphaseRayCallback {
  NearestWalk(glm::vec3 origin, glm::vec3 dir, float reach, const RayQuery::Accept& accept)
      : origin_(origin), dir_(dir), accept_(accept), best_(reach) {
    for (int i = 0; i < 3; ++i) {
      // The broadphase reads these fields for its bounds tests, so they are filled before the
      // walk. A zero component gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(1e30) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    m_lambda_max = reach;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Returning true continues the walk; a rejected object leaves the reach unchanged, so things
    // behind it can still be found.
    if (!accept_(*o)) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    float t = 0;
    glm::vec3 n(0.f);
    bool hit = false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      hit = Box(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), pose, t, n);
    } else if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      hit = Sphere(static_cast<const btSphereShape*>(shape)->getRadius(), Gl(pose.getOrigin()), t, n);
    } else {
      hit = Other(o, shape, pose, t, n);
    }
    // Strictly less, so on a tie the object visited first stays, and a hit at exactly the full
    // reach is dropped.
    if (hit && t < best_) {
      best_ = t;
      m_lambda_max = t;  // prunes the rest of the walk
      normal_ = n;
      object_ = o;
    }
    return true;
  }

  // Slabs in the box's own frame.
  bool Box(const btVector3& half, const btTransform& pose, float& t, glm::vec3& n) const {
    const btMatrix3x3& r = pose.getBasis();
    // The basis is a pure rotation, so its transpose is its inverse.
    const glm::vec3 o = Gl(r.transpose() * (Bt(origin_) - pose.getOrigin()));
    const glm::vec3 d = Gl(r.transpose() * Bt(dir_));
    const glm::vec3 h = Gl(half);
    float enter = -1e30f;
    float leave = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // A ray parallel to this pair of faces never crosses them: it misses when outside them,
      // otherwise the other axes decide.
      if (std::abs(d[i]) < 1e-12f) {
        if (o[i] < -h[i] || o[i] > h[i]) return false;
        continue;
      }
      float a = (-h[i] - o[i]) / d[i];
      float z = (h[i] - o[i]) / d[i];
      if (a > z) std::swap(a, z);
      // The latest entry over the axes is where the ray gets in, and its axis gives the face. With
      // half extents 1, origin (-5,0,0) and direction +x, the x slab gives 4 and 6, so the hit is
      // at 4 with normal -x.
      if (a > enter) {
        enter = a;
        axis = i;
      }
      leave = std::min(leave, z);
      if (enter > leave) return false;
    }
    // A negative entry means that the origin is inside the box or past it.
    if (axis < 0 || enter < 0 || enter > best_) return false;
    glm::vec3 local(0.f);
    local[axis] = d[axis] > 0 ? -1.f : 1.f;
    t = enter;
    n = Gl(r * Bt(local));
    return true;
  }

  bool Sphere(float radius, glm::vec3 c, float& t, glm::vec3& n) const {
    const glm::vec3 m = origin_ - c;
    const float b = glm::dot(m, dir_);
    const float q = glm::dot(m, m) - radius * radius;
    if (q < 0) return false;  // starts inside
    // Roots of t*t + 2bt + q = 0. A centre 5 ahead with radius 1 gives b = -5, q = 24, disc = 1
    // and t = 4.
    const float disc = b * b - q;
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t > best_) return false;
    n = glm::normalize(m + dir_ * t);
    return true;
  }

  bool Other(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, float& t,
             glm::vec3& n) const {
    const btVector3 from = Bt(origin_);
    // The segment ends at the best distance so far, so the hit fraction below scales by that same
    // length: 0.5 of 8 is 4.
    const btVector3 to = Bt(origin_ + dir_ * best_);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
    btTransform a;
    a.setIdentity();
    a.setOrigin(from);
    btTransform z;
    z.setIdentity();
    z.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, z, const_cast<btCollisionObject*>(o), shape, pose, cb);
    if (!cb.hasHit()) return false;
    t = cb.m_closestHitFraction * best_;
    const glm::vec3 raw = Gl(cb.m_hitNormalWorld);
    const float len = glm::length(raw);
    n = len > 0 ? raw / len : -dir_;
    return true;
  }

  glm::vec3 origin_;
  glm::vec3 dir_;
  const RayQuery::Accept& accept_;
  float best_;
  glm::vec3 normal_{0.f};
  const btCollisionObject* object_ = nullptr;
};

}  // namespace

std::optional<RayQuery::Hit> RayQuery::Nearest(btBroadphaseInterface& broadphase, glm::vec3 origin, glm::vec3 direction,
                                               float reach, const Accept& accept) {
  NearestWalk walk(origin, direction, reach, accept);
  broadphase.rayTest(Bt(origin), Bt(origin + direction * reach), walk);
  if (!walk.object_) return std::nullopt;
  return Hit{walk.best_, walk.normal_, walk.object_};
}

}  // namespace engine
