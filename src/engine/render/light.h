#pragma once
// A light as data: the renderer reads it when present; game code dims and moves it.
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

#include <cstdint>

namespace engine {

enum class LightType : std::uint8_t { Directional, Point, Spot };
void RegisterLightType();

enum class LightShadows : std::uint8_t { None, Hard, Soft };
void RegisterLightShadows();

class Light : public Behaviour {
  VESK_TYPE(Light, Behaviour)
  static void RegisterType();

  LightType type = LightType::Point;
  Color color{1.f, 1.f, 1.f, 1.f};
  float intensity = 1;   // [>= 0]
  float range = 10;      // world units, point and spot lights [>= 0]
  float spotAngle = 30;  // full cone, degrees (0, 180)
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
