/*
 * Projects each clip event onto unwrapped playback time, once per pass that the step touches, and
 * returns those in range as pointers into the clip's own event list.
 */
#include "engine/anim/clip_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

std::vector<const AnimationEvent*> ClipEvents::Due(const AnimationClip& clip, double length, bool loop, double from,
                                                   double to, bool includeFrom) {
  std::vector<std::pair<double, const AnimationEvent*>> due;
  auto inRange = [&](double when) { return (when > from || (includeFrom && when >= from)) && when <= to; };
  for (const AnimationEvent& e : clip.events) {
    double at = std::clamp(static_cast<double>(e.time), 0.0, length);
    if (!loop) {
      if (inRange(at)) due.emplace_back(at, &e);
      continue;
    }
    // The first candidate may still lie before `from`: with length 2, an event at 0.5 and from
    // 4.2, floor(1.85) is 1, giving 2.5, and the next pass gives 4.5.
    double pass = std::floor((from - at) / length);
    for (int n = 0; n <= kMaxPassesPerStep; ++n, pass += 1) {
      double when = pass * length + at;
      if (when > to) break;
      if (inRange(when)) due.emplace_back(when, &e);
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const AnimationEvent*> out;
  out.reserve(due.size());
  for (const auto& d : due) out.push_back(d.second);
  return out;
}

}  // namespace engine
