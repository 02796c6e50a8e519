#pragma once
// The engine's one uniform generator. Seed it for repeatable runs (tests seed it).
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // Uniform integer in [minInclusive, maxInclusive]; the bounds may come in either order.
  [[nodiscard]] static int Range(int minInclusive, int maxInclusive);
  // Uniform float in [a, b] (either order).
  [[nodiscard]] static float Range(float a, float b);
  [[nodiscard]] static float value();  // [0, 1]
  // A point inside the sphere of radius 1.
  [[nodiscard]] static glm::vec3 InsideUnitSphere();
};

}  // namespace engine
