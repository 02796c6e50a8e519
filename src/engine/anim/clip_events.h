#pragma once
// Which events of a clip fall due as playback moves on, once per pass of the clip.
#include "engine/anim/animation_clip.h"

#include <vector>

namespace engine {

class ClipEvents {
 public:
  ClipEvents() = delete;
  // A long frame on a short looping clip fires each event at most this often.
  static constexpr int kMaxPassesPerStep = 64;

  // Events whose time lies in (from, to] of unwrapped state time (also at `from` itself when
  // `includeFrom`), in time order. `length` is one pass in seconds [> 0]; without `loop` only
  // the first pass has events.
  [[nodiscard]] static std::vector<const AnimationEvent*> Due(const AnimationClip& clip, double length, bool loop,
                                                              double from, double to, bool includeFrom);
};

}  // namespace engine
