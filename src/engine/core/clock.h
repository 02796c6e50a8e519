#pragma once
// The frame clock of one world. Times in seconds; frames counted from 1 for the first Step.
#include <cstdint>

namespace engine {

// Slack for comparing summed frame times with a due time, so that a wait of exactly the sum of
// some frames ends on the last of them instead of one frame late to rounding. Seconds.
inline constexpr double kClockTolerance = 1e-9;

struct Clock {
  double time = 0;                  // scaled, sum of deltaTime
  double unscaledTime = 0;          // sum of unscaledDeltaTime
  double realtimeSinceStartup = 0;  // real seconds, never clamped or scaled
  double fixedTime = 0;             // time of the last physics step
  float deltaTime = 0;              // unscaledDeltaTime × timeScale
  float unscaledDeltaTime = 0;      // the frame's real time clamped to maximumDeltaTime
  float timeScale = 1;              // [>= 0]; 0 pauses scaled time and physics
  float maximumDeltaTime = 1.f / 3.f;
  float fixedDeltaTime = 0.02f;     // [> 0]
  std::int64_t frameCount = 0;
  double physicsAccumulator = 0;
  bool inPhysicsStep = false;       // deltaTime reads fixedDeltaTime during physics steps
};

}  // namespace engine
