/*
 * Keeps a body's settings in fields and has the physics system rebuild the object when one
 * changes. Velocities skip the rebuild: they go straight to the live Bullet body when there is
 * one, and otherwise wait in the fields. Enabling and disabling also trigger a rebuild.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {
btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

void Rigidbody::SetMass(float kg) {
  // The floor keeps the division by mass in AddForce finite; zero or a negative mass becomes 1e-6.
  mass_ = std::max(kg, 1e-6f);
  Changed();
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed();
}

void Rigidbody::SetIsKinematic(bool on) {
  // Setting the current value again costs no rebuild here, unlike in the other setters that call
  // Changed.
  if (on == isKinematic_) return;
  isKinematic_ = on;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::clamp(drag, 0.f, 1.f);
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::clamp(drag, 0.f, 1.f);
  Changed();
}

// The simulation changes the body's velocity, so a live body is asked first and the field answers
// only without one.
glm::vec3 Rigidbody::velocity() const { return body_ ? Gl(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(glm::vec3 v) {
  // Stored even when a body exists, so the last value set is still held once body_ is null.
  velocity_ = v;
  if (body_) body_->setLinearVelocity(Bt(v));
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? Gl(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  angularVelocity_ = w;
  if (body_) body_->setAngularVelocity(Bt(w));
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      if (body_) body_->applyCentralForce(Bt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass, so multiplying first cancels it: 3 m/s² on 2 kg becomes 6 N.
      // Like Force, this is dropped when no body exists.
      if (body_) body_->applyCentralForce(Bt(force * mass_));
      break;
    case ForceMode::Impulse:
      // Takes effect at once, not over the step: an impulse of 10 on 2 kg adds 5 m/s. Going
      // through SetVelocity also makes it work without a body.
      SetVelocity(velocity() + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity() + force);
      break;
  }
}

// Writes only the transform; body_ is not touched here.
void Rigidbody::MovePosition(glm::vec3 position) { transform().SetPosition(position); }

void Rigidbody::OnEnable() { PhysicsSystem::Of(world()).RebuildObject(gameObject()); }

void Rigidbody::OnDisable() {
  // Looks the system up instead of calling Of, so disabling never adds one to the world.
  if (auto* s = world().GetSystem<PhysicsSystem>()) s->RebuildObject(gameObject());
}

void Rigidbody::Changed() {
  // While inactive the new setting just stays in its field, and OnEnable requests the rebuild
  // later.
  if (!isActiveAndEnabled()) return;
  if (auto* s = world().GetSystem<PhysicsSystem>()) s->RebuildObject(gameObject());
}

void RegisterRigidbodyConstraints() {
  // The combined names are sums of the single bits: 14 is 2 + 4 + 8, 112 is 16 + 32 + 64, and 126
  // is both together.
  RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                     {{"None", RigidbodyConstraints::None},
                                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});
}

void Rigidbody::RegisterType() {
  // Properties are bound to the setters, so values written by name get the same clamping and
  // rebuilds as calls from code.
  Register<Rigidbody>()
      .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
      .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
}

}  // namespace engine
