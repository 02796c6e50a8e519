#pragma once
// A scene's lighting: the ambient light every surface gets and exponential fog. Put one on any
// object of a scene (a "Lighting" object by custom); the renderer reads the live one of the
// active scene each frame, else any live one, else the defaults below. Scene files set it like
// any component:
//   - type: RenderSettings
//     ambientLight: [0.08, 0.08, 0.1, 1]
//     fog: true
//     fogDensity: 0.06
#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class World;

class RenderSettings : public Behaviour {
  VESK_TYPE(RenderSettings, Behaviour)
  static void RegisterType();

  // What a scene without live settings gets: this dim grey ambient light and no fog.
  static constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1.f};

  // Colour of the light that reaches every surface from everywhere, as authored (sRGB).
  Color ambientLight = kDefaultAmbient;
  // Multiplies ambientLight. [>= 0]; below 0 reads as 0.
  float ambientIntensity = 1.f;
  // Exponential fog: surfaces fade towards fogColor with distance from the camera.
  bool fog = false;
  Color fogColor{0.05f, 0.05f, 0.06f, 1.f};  // as authored (sRGB)
  // Fraction of light lost per world unit: visibility is e^(-fogDensity x distance). [>= 0];
  // below 0 reads as 0.
  float fogDensity = 0.05f;

  // The settings the renderer uses for `world` now; null: kDefaultAmbient and no fog.
  [[nodiscard]] static const RenderSettings* Active(World& world);
};

}  // namespace engine
