#pragma once
// Static access to the current world's clock, for game code.
#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of this frame (unscaledDeltaTime × timeScale); inside a physics step, the
  // fixed step (fixedDeltaTime).
  [[nodiscard]] static float deltaTime();
  // Real seconds of this frame, clamped to maximumDeltaTime; the time scale does not apply.
  [[nodiscard]] static float unscaledDeltaTime();
  // Scaled seconds since the first frame began (the sum of this and every earlier frame's
  // scaled time); inside a physics step, the scaled time of that step. Read timeAsDouble for
  // long sessions: a float loses milliseconds after some hours.
  [[nodiscard]] static float time();
  // The same scaled seconds, exact (summed in double, outside physics steps too).
  [[nodiscard]] static double timeAsDouble();
  // Unscaled seconds since the first frame began (the sum of unscaledDeltaTime).
  [[nodiscard]] static float unscaledTime();
  // Real seconds since start-up, never clamped or scaled (headless: the sum of Step's seconds).
  [[nodiscard]] static float realtimeSinceStartup();
  [[nodiscard]] static double realtimeSinceStartupAsDouble();
  // Scale of game time against real time [>= 0]: 1 normal, 0 paused (no physics steps then).
  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  // Scaled seconds between physics steps [> 0]; default 0.02.
  [[nodiscard]] static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);  // [> 0]; other values are ignored
  // Real seconds one frame may count at most (a long stall counts this much); default 1/3.
  [[nodiscard]] static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);  // [> 0]; other values are ignored
  // Frames stepped since start-up: 1 during the first frame.
  [[nodiscard]] static std::int64_t frameCount();
};

}  // namespace engine
