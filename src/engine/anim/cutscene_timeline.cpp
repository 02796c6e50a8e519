/*
 * Derives how long a cutscene lasts: a positive `length` wins even over later keys, otherwise the
 * latest end among the tracks counts, and an empty timeline lasts 0.
 */
#include "engine/anim/cutscene_timeline.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace engine {

double TimelineTrack::endTime() const {
  double end = 0;
  // All four lists count whatever the track's kind, so entries the kind does not use still
  // lengthen it.
  for (const auto& c : activations) end = std::max(end, c.end);
  for (const auto& k : keys) end = std::max(end, k.time);
  for (const auto& c : animatorCues) end = std::max(end, c.time);
  for (const auto& c : calls) end = std::max(end, c.time);
  return end;
}

double CutsceneTimeline::duration() const {
  if (length > 0) return length;
  double end = 0;
  for (const TimelineTrack& t : tracks) end = std::max(end, t.endTime());
  return end;
}

void CutsceneTimeline::RegisterType() {
  Register<CutsceneTimeline>().Field("length", &CutsceneTimeline::length).Field("tracks", &CutsceneTimeline::tracks);
}

}  // namespace engine
