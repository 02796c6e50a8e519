#pragma once
// Scene-wide lighting settings the renderer reads: ambient light and exponential fog. Static
// like the quality settings; main thread only.
#include "engine/math/color.h"

namespace engine {

class RenderSettings {
 public:
  RenderSettings() = delete;

  [[nodiscard]] static Color ambientLight();
  static void SetAmbientLight(Color c);
  [[nodiscard]] static bool fog();
  static void SetFog(bool on);
  [[nodiscard]] static Color fogColor();
  static void SetFogColor(Color c);
  // Fraction of light lost per world unit, e^(-density x distance). [>= 0], clamped.
  [[nodiscard]] static float fogDensity();
  static void SetFogDensity(float density);
  // Back to the defaults: dim grey ambient, no fog (tests).
  static void ResetState();
};

}  // namespace engine
