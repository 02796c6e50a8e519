#pragma once
// The frame clock of one world. Times in seconds; frames counted from 1 for the first Step.
#include <cstdint>

namespace engine {

// Slack for comparing summed frame times with a due time, so that a wait of exactly the sum of
// some frames ends on the last of them instead of one frame late to rounding. Seconds.
inline constexpr double kClockTolerance = 1e-9;

struct Clock {
  double time = 0;                  // scaled seconds since the first frame: the sum of scaledDelta
  double unscaledTime = 0;          // unscaled seconds: the sum of the clamped frame times
  double realtimeSinceStartup = 0;  // real seconds, never clamped or scaled
  double fixedTime = 0;             // scaled seconds at the last physics step
  double scaledDelta = 0;           // this frame's scaled seconds, exact (what `time` sums)
  float deltaTime = 0;              // scaled seconds of this frame: unscaledDeltaTime × timeScale
  float unscaledDeltaTime = 0;      // the frame's real seconds clamped to maximumDeltaTime
  float timeScale = 1;              // [>= 0]; 0 pauses scaled time and physics
  float maximumDeltaTime = 1.f / 3.f;  // real seconds [> 0]
  float fixedDeltaTime = 0.02f;     // scaled seconds between physics steps [> 0]
  std::int64_t frameCount = 0;      // frames stepped; 1 during the first
  double physicsAccumulator = 0;    // scaled seconds not yet stepped by physics
  bool inPhysicsStep = false;       // deltaTime reads fixedDeltaTime during physics steps
};

}  // namespace engine
