/*
 * Keeps an agent's foot point on the mesh and moves its object along the corners of a planned
 * path. Enabling registers the agent with the world's navigation system, places it and plans again
 * any path it still has; Advance then does one frame of speed, walking and turning. The object
 * stands baseOffset above position_, so writes to the transform add the offset and reads take it
 * off.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/navigation_system.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPlaceDistance = 5.f;
}

NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->RemoveAgent(*this);
}

glm::vec3 NavMeshAgent::Current() const {
  // Game code may have moved the object; the agent goes on from there.
  const glm::vec3 offset(0, baseOffset, 0);
  const glm::vec3 at = transform().position();
  // The exact comparison returns the stored point while nothing else has moved the object, so
  // adding and subtracting the offset each frame cannot build up rounding drift.
  return at == position_ + offset ? position_ : at - offset;
}

const NavMeshData* NavMeshAgent::mesh() const { return system_ ? system_->mesh() : nullptr; }

void NavMeshAgent::OnEnable() {
  system_ = &NavigationSystem::Of(world());
  system_->AddAgent(*this);
  Place();
  // OnDisable keeps hasPath_ and destination_, so the walk resumes here with a route planned from
  // the new place.
  if (hasPath_) SetDestination(destination_);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->RemoveAgent(*this);
  system_ = nullptr;
  velocity_ = glm::vec3(0.f);
  currentSpeed_ = 0.f;
}

bool NavMeshAgent::Place() {
  // Cleared first, so a failed placement leaves the agent off the mesh and Advance holds it still.
  onMesh_ = false;
  const NavMeshData* m = mesh();
  if (!m) return false;
  const glm::vec3 feet = transform().position() - glm::vec3(0, baseOffset, 0);
  const auto hit = m->SamplePosition(feet, kPlaceDistance, areaMask);
  if (!hit) return false;
  position_ = hit->position;
  onMesh_ = true;
  transform().SetPosition(position_ + glm::vec3(0, baseOffset, 0));
  return true;
}

void NavMeshAgent::MeshChanged() {
  Place();
  // If the agent has no place on the new mesh, this drops the path, and a later rebuild does not
  // resume it.
  if (hasPath_) SetDestination(destination_);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  destination_ = target;
  const NavMeshData* m = mesh();
  if (!m || (!onMesh_ && !Place())) {
    hasPath_ = false;
    return false;
  }
  position_ = Current();
  hasPath_ = m->CalculatePath(position_, target, areaMask, path_);
  // Corner 0 is the start, where the agent already stands.
  corner_ = 1;
  return hasPath_;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.f;
  const auto& c = path_.corners();
  float sum = 0.f;
  glm::vec3 from = position_;
  for (std::size_t i = corner_; i < c.size(); ++i) {
    sum += glm::distance(from, c[i]);
    from = c[i];
  }
  return sum;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  path_.ClearCorners();
  corner_ = 0;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  const NavMeshData* m = mesh();
  if (!m) return false;
  const auto hit = m->SamplePosition(position, kPlaceDistance, areaMask);
  // Nothing has changed up to here, so a failed warp keeps the old place and path.
  if (!hit) return false;
  position_ = hit->position;
  onMesh_ = true;
  velocity_ = glm::vec3(0.f);
  currentSpeed_ = 0.f;
  ResetPath();
  transform().SetPosition(position_ + glm::vec3(0, baseOffset, 0));
  return true;
}

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& out) const {
  const NavMeshData* m = mesh();
  if (!m || !onMesh_) {
    out.ClearCorners();
    return false;
  }
  return m->CalculatePath(Current(), target, areaMask, out);
}

void NavMeshAgent::Advance(float seconds) {
  velocity_ = glm::vec3(0.f);
  if (!onMesh_ || seconds <= 0) return;
  const glm::vec3 offset(0, baseOffset, 0);
  // Must precede remainingDistance, which measures from position_.
  position_ = Current();

  const float remaining = remainingDistance();
  const float stop = std::max(stoppingDistance, 0.f);
  if (!hasPath_ || remaining <= stop) {
    currentSpeed_ = 0.f;
    return;
  }
  // The floor keeps the root below from going negative and lets the speed change even when
  // acceleration is zero.
  const float accel = std::max(acceleration, 1e-3f);
  float target = isStopped_ ? 0.f : std::max(speed, 0.f);
  // The highest speed that can still brake to zero in the distance left, v = sqrt(2ad). At 8 m/s²
  // with 1 m left that is 4 m/s, so an agent doing 3.5 m/s starts braking about 0.77 m out.
  if (autoBraking) target = std::min(target, std::sqrt(2.f * accel * (remaining - stop)));
  if (currentSpeed_ < target)
    currentSpeed_ = std::min(target, currentSpeed_ + accel * seconds);
  else
    currentSpeed_ = std::max(target, currentSpeed_ - accel * seconds);

  // Walk the corners, never past the stopping point.
  float step = std::min(currentSpeed_ * seconds, remaining - stop);
  const glm::vec3 before = position_;
  const auto& corners = path_.corners();
  // One frame can pass several corners: with a step of 0.5 and a corner 0.2 away, it takes that
  // corner and spends 0.3 toward the next. A corner at distance zero takes the first branch, so
  // step / d never divides by zero.
  while (step > 0 && corner_ < corners.size()) {
    const glm::vec3 to = corners[corner_];
    const float d = glm::distance(position_, to);
    if (d <= step) {
      position_ = to;
      step -= d;
      ++corner_;
    } else {
      position_ += (to - position_) * (step / d);
      step = 0;
    }
  }
  velocity_ = (position_ - before) / seconds;
  transform().SetPosition(position_ + offset);

  // Height is dropped so the agent stays upright on slopes.
  glm::vec3 heading(velocity_.x, 0.f, velocity_.z);
  if (updateRotation && glm::length(heading) > 1e-4f) {
    const glm::quat want = glm::quatLookAtLH(glm::normalize(heading), glm::vec3(0, 1, 0));
    const glm::quat now = transform().rotation();
    // The dot product is the cosine of half the angle. Its sign is ignored because q and -q are
    // the same rotation, and the clamp keeps rounding from pushing acos out of its domain.
    const float angle = glm::degrees(2.f * std::acos(std::clamp(std::abs(glm::dot(now, want)), 0.f, 1.f)));
    const float turn = angularSpeed * seconds;
    // At 120 deg/s a 0.05 s frame allows 6 degrees, so a 90 degree turn advances by 6/90 of the
    // way.
    transform().SetRotation(angle <= turn || angle < 1e-3f ? want : glm::slerp(now, want, turn / angle));
  }
}

void NavMeshAgent::RegisterType() {
  Register<NavMeshAgent>()
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
