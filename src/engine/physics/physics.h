#pragma once
// Static queries for game code on the current world's physics, plus world-bound forms.
#include "engine/physics/raycast_hit.h"

#include <limits>
#include <optional>

namespace engine {

class World;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 1 << 2;
  static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

  // The nearest collider whose object's layer is in `layerMask` along the ray, within
  // `maxDistance` metres [>= 0; infinity reads as 100 km]. A zero direction hits nothing.
  [[nodiscard]] static std::optional<RaycastHit> Raycast(
      glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static std::optional<RaycastHit> Raycast(
      World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
      int layerMask = kDefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // m/s², of the current world (default (0, -9.81, 0)).
  [[nodiscard]] static glm::vec3 gravity();
  static void SetGravity(glm::vec3 g);

  // Whether ray queries see triggers when they ask for UseGlobal (default true).
  static inline bool queriesHitTriggers = true;
};

}  // namespace engine
