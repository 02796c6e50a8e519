#pragma once
// Keyframed motion of an object, its descendants and their registered component fields, with
// events. Loaded as a data asset; states of a controller name it.
#include "engine/anim/animation_event.h"
#include "engine/anim/clip_curve.h"
#include "engine/core/asset.h"

#include <vector>

namespace engine {

class AnimationClip : public Asset {
  VESK_TYPE(AnimationClip, Asset)
  static void RegisterType();

  // Seconds; 0 means "up to the last key or event".
  float length = 0;
  std::vector<ClipCurve> curves;
  std::vector<AnimationEvent> events;

  // Length in seconds as playback sees it [>= 0].
  [[nodiscard]] float duration() const;
};

}  // namespace engine
