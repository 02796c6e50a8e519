#pragma once
// Static access to the current world's clock, for game code.
#include <cstdint>

namespace engine {

class Time {
 public:
  [[nodiscard]] static float deltaTime();  // fixedDeltaTime inside a physics step
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float time();
  [[nodiscard]] static double timeAsDouble();
  [[nodiscard]] static float unscaledTime();
  [[nodiscard]] static float realtimeSinceStartup();
  [[nodiscard]] static double realtimeSinceStartupAsDouble();
  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  [[nodiscard]] static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // [> 0]
  [[nodiscard]] static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  [[nodiscard]] static std::int64_t frameCount();
};

}  // namespace engine
