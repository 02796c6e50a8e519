#pragma once
// One animated field: which object (relative path from the animated object), which component
// type, which registered field, and its keys sorted by time.
#include "engine/anim/keyframe.h"

#include <string>
#include <vector>

namespace engine {

struct ClipCurve {
  VESK_RECORD(ClipCurve)

  // "" for the animated object itself, "Arm/Hand" for a descendant.
  std::string path;
  // A registered component type ("Transform", "Light"), or "GameObject" with field "active".
  std::string component = "Transform";
  std::string field;  // e.g. "localPosition", "localEulerAngles", "intensity"
  std::vector<Keyframe> keys;
  // Holds each key until the next one; bool, int and active curves always step.
  bool step = false;

  // Value at `time` seconds (clamped to the first and last key); zero without keys.
  // `hold` steps even when the curve does not (for bool and int targets).
  [[nodiscard]] float SampleScalar(float time, bool hold = false) const;
  [[nodiscard]] glm::vec4 SampleVector(float time) const;
  [[nodiscard]] float endTime() const { return keys.empty() ? 0.f : keys.back().time; }
};

void RegisterClipCurve();

}  // namespace engine
