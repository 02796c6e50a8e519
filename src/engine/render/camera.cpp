/*
 * Finds the main camera, builds the view and projection matrices, and converts points between
 * world, viewport and screen. The point conversions work out the perspective from the field of
 * view and aspect instead of using the matrices, so a change to one side must be matched in the
 * other. Screen conversions go through the viewport ones, and rays through ViewportToWorldPoint.
 * Sizes are read from the target texture or the screen on each call.
 */
#include "engine/render/camera.h"

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main() {
  World* w = World::Current();
  return w ? Main(*w) : nullptr;
}

Camera* Camera::Main(const World& world) {
  // The first match wins; a tagged object without a usable camera is passed over, so a later one
  // can still serve.
  for (GameObject* o : world.FindGameObjectsWithTag("MainCamera"))
    if (auto* c = o->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

int Camera::pixelWidth() const {
  const RenderTexture* t = targetTexture.get();
  return t ? t->width : Screen::width();
}

int Camera::pixelHeight() const {
  const RenderTexture* t = targetTexture.get();
  return t ? t->height : Screen::height();
}

float Camera::aspect() const {
  // Zero means no override, a value SetAspect refuses.
  if (aspectOverride_ > 0) return aspectOverride_;
  int h = pixelHeight();
  // A surface without height gets a square aspect instead of a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

void Camera::SetAspect(float widthOverHeight) {
  // Written as a negated test so that NaN is refused too; the earlier aspect then stays.
  if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight)) {
    Log::Error("{}: Camera.SetAspect({}) must be positive", path(), widthOverHeight);
    return;
  }
  aspectOverride_ = widthOverHeight;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Moves the camera to the origin, then undoes its rotation. The object's scale is left out, so
  // view distances stay in world units.
  glm::mat4 view = glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.f), -t.position());
  // The engine looks along +Z; OpenGL's camera looks down -Z.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * view;
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  // The perspective divide by hand: the distance ahead is the divisor.
  glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  float z = local.z;
  // A point level with the camera has no projection: the centre with z 0 stands in for a division
  // by zero.
  if (z == 0.f) return {0.5f, 0.5f, 0.f};
  // With a 90 degree view and aspect 1, local (1, 0, 2) gives nx 0.5, so viewport x 0.75.
  float nx = local.x / (z * tanHalf * aspect());
  float ny = local.y / (z * tanHalf);
  return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  float z = viewport.z;
  // Undoes WorldToViewportPoint: viewport x 0.75 at z 2 gives local x 1 in the same view. At z 0
  // every point falls on the camera itself.
  glm::vec3 local{(viewport.x * 2.f - 1.f) * z * tanHalf * aspect(), (viewport.y * 2.f - 1.f) * z * tanHalf, z};
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  // At least one pixel, so an empty surface does not divide by zero.
  float w = static_cast<float>(std::max(1, pixelWidth()));
  float h = static_cast<float>(std::max(1, pixelHeight()));
  return {screen.x / w, screen.y / h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const glm::vec3 origin = transform().position();
  // Any positive distance gives the same direction; 0 would leave nothing to normalise. The ray
  // starts at the camera, not at the near plane.
  return {origin, glm::normalize(ViewportToWorldPoint({viewport, 1.f}) - origin)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 v = ScreenToViewportPoint({screen, 1.f});
  return ViewportPointToRay({v.x, v.y});
}

void RegisterCameraClearFlags() {
  RegisterEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                      {"SolidColor", CameraClearFlags::SolidColor},
                                                      {"Depth", CameraClearFlags::Depth},
                                                      {"Nothing", CameraClearFlags::Nothing}});
}

void Camera::RegisterType() {
  Register<Camera>()
      .Field("clearFlags", &Camera::clearFlags)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
