/*
 * Forwards each call to the current world's clock, switching delta and time to the fixed values
 * inside a physics step.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {
Clock& C() {
  // Settings written here are not carried over to a world created later.
  static Clock fallback;  // before any world exists
  World* w = World::Current();
  return w ? w->clock() : fallback;
}
}  // namespace

float Time::deltaTime() { return C().inPhysicsStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().inPhysicsStep ? C().fixedTime : C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return C().realtimeSinceStartup; }
float Time::timeScale() { return C().timeScale; }
// NaN also becomes 0, because std::max returns its first argument when the comparison fails.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
  // The comparison is false for NaN too, so the old step stays.
  if (s > 0) C().fixedDeltaTime = s;
}
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float s) {
  if (s > 0) C().maximumDeltaTime = s;
}
std::int64_t Time::frameCount() { return C().frameCount; }

}  // namespace engine
