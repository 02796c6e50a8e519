/*
 * Works out how long a clip lasts and registers its fields by name.
 */
#include "engine/anim/animation_clip.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace engine {

float AnimationClip::duration() const {
  // An explicit length wins, even over later keys or events; a clip with neither lasts 0.
  if (length > 0) return length;
  float end = 0;
  for (const ClipCurve& c : curves) end = std::max(end, c.endTime());
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

void AnimationClip::RegisterType() {
  Register<AnimationClip>()
      .Field("length", &AnimationClip::length)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
}

}  // namespace engine
