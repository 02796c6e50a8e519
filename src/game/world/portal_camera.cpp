/*
 * Each frame puts this camera at the player camera's offset from one portal, re-applied at the
 * other, and turns the view by the yaw between the portals. OnStart supplies the camera that
 * OnUpdate reads, replacing a value set in the scene.
 */
#include "game/world/portal_camera.h"

#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"
#include "engine/render/camera.h"

#include <cmath>

namespace vesk {

namespace {

// Measured from +z towards +x: (1, 0, 0) gives 90 and (0, 0, -1) gives 180.
float YawOf(glm::vec3 forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

void PortalCamera::RegisterType() {
  engine::Register<PortalCamera>()
      .Field("playerCamera", &PortalCamera::playerCamera)
      .Field("portal", &PortalCamera::portal)
      .Field("otherPortal", &PortalCamera::otherPortal);
}

float PortalCamera::SignedYaw(const engine::Transform& from, const engine::Transform& to) {
  // The difference of two yaws can reach 360 either way, so it is folded: 170 - (-170) = 340
  // becomes -20.
  float d = YawOf(to.forward()) - YawOf(from.forward());
  while (d > 180.f) d -= 360.f;
  while (d <= -180.f) d += 360.f;
  return d;
}

void PortalCamera::OnStart() {
  engine::Camera* main = engine::Camera::main();
  playerCamera = main ? &main->transform() : nullptr;
}

void PortalCamera::OnUpdate() {
  const glm::vec3 offset = playerCamera->position() - otherPortal->position();
  transform().SetPosition(portal->position() + offset);
  const float angle = SignedYaw(*otherPortal, *portal);
  const glm::vec3 forward = engine::Rotations::AngleAxis(angle, {0, 1, 0}) * playerCamera->forward();
  transform().SetRotation(engine::Rotations::LookRotation(forward, {0, 1, 0}));
}

}  // namespace vesk
