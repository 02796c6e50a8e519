#pragma once
// A perspective view of the world, as data: projections for game code (markers, touch), and
// what a renderer needs to draw it. Looks along its object's +Z. Viewport coordinates run from
// (0,0) bottom-left to (1,1) top-right; screen coordinates are pixels from the bottom-left.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/render/render_texture.h"

#include <cstdint>
#include <glm/mat4x4.hpp>

namespace engine {

class World;

// What a camera clears before it draws. There is no sky yet: Skybox clears to the background
// colour, as SolidColor does. Depth keeps the colour of the cameras drawn before it (a view
// model or an overlay scene drawn over the world); Nothing keeps depth too.
enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };
void RegisterCameraClearFlags();

class Camera : public Behaviour {
  VESK_TYPE(Camera, Behaviour)
  static void RegisterType();

  float fieldOfView = 60;     // vertical, degrees (0, 180)
  float nearClipPlane = 0.3f; // world units [> 0]
  float farClipPlane = 1000;  // world units [> near]
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.f, 0.f, 0.f, 1.f};
  int depth = 0;              // cameras draw in increasing depth
  int cullingMask = -1;       // layers drawn, one bit per layer
  Ref<RenderTexture> targetTexture;  // empty: draws to the screen

  // The enabled camera on the active object tagged "MainCamera" of the current world, or null.
  [[nodiscard]] static Camera* main();
  [[nodiscard]] static Camera* Main(const World& world);

  // Pixels of what it draws into: the target texture, else the screen.
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;
  // Width over height of that surface, unless set.
  [[nodiscard]] float aspect() const;
  void SetAspect(float widthOverHeight);  // [> 0]
  void ResetAspect() { aspectOverride_ = 0; }

  // OpenGL conventions: the view looks down -Z, clip depth in [-1, 1].
  [[nodiscard]] glm::mat4 worldToCameraMatrix() const;
  [[nodiscard]] glm::mat4 projectionMatrix() const;

  // x, y in viewport units, z the distance in front of the camera in world units. Behind the
  // camera z is negative and x, y are mirrored, as the projection gives them: check z first.
  [[nodiscard]] glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // z is the distance in front of the camera, in world units.
  [[nodiscard]] glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // z passes through unchanged.
  [[nodiscard]] glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  [[nodiscard]] glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  // The ray from the camera through a point of the view (what a press there points at).
  [[nodiscard]] Ray ViewportPointToRay(glm::vec2 viewport) const;
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screenPixels) const;

 private:
  float aspectOverride_ = 0;
};

}  // namespace engine
