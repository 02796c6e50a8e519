#pragma once
// A cutscene: tracks that switch objects on and off, move them, cue animators and call methods
// over time. Plain registered data, loaded as an asset; a CutscenePlayer plays it.
#include "engine/anim/timeline_track.h"
#include "engine/core/asset.h"

#include <vector>

namespace engine {

class CutsceneTimeline : public Asset {
  VESK_TYPE(CutsceneTimeline, Asset)
  static void RegisterType();

  double length = 0;  // seconds; 0 means up to the end of the last track
  std::vector<TimelineTrack> tracks;

  [[nodiscard]] double duration() const;
};

}  // namespace engine
