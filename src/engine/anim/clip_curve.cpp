/*
 * Turns a moment into a value in two steps: a shared search finds the key segment and a blend
 * factor, then the scalar or vector sampler interpolates linearly. The search is binary, so keys
 * have to be sorted by time.
 */
#include "engine/anim/clip_curve.h"

#include "engine/core/type_builder.h"

#include <algorithm>

namespace engine {
namespace {

// Index of the last key at or before `time`, and the blend towards the next one.
struct Segment {
  std::size_t index;
  float t;
};

Segment Find(const std::vector<Keyframe>& keys, float time, bool step) {
  if (time <= keys.front().time) return {0, 0.f};
  if (time >= keys.back().time) return {keys.size() - 1, 0.f};
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // With keys at 0, 1 and 3 and a time of 2, upper_bound lands on index 2, so i is 1 and the blend
  // is (2 - 1) / 2 = 0.5.
  std::size_t i = static_cast<std::size_t>(it - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  if (step || span <= 0) return {i, 0.f};
  return {i, (time - keys[i].time) / span};
}

}  // namespace

float ClipCurve::SampleScalar(float time, bool hold) const {
  if (keys.empty()) return 0.f;
  Segment s = Find(keys, time, step || hold);
  // A zero blend must leave here, because the last key has no neighbour at index + 1.
  if (s.t == 0.f) return keys[s.index].value;
  return keys[s.index].value + (keys[s.index + 1].value - keys[s.index].value) * s.t;
}

glm::vec4 ClipCurve::SampleVector(float time) const {
  if (keys.empty()) return glm::vec4(0.f);
  Segment s = Find(keys, time, step);
  if (s.t == 0.f) return keys[s.index].vector;
  return keys[s.index].vector + (keys[s.index + 1].vector - keys[s.index].vector) * s.t;
}

void RegisterClipCurve() {
  Register<ClipCurve>()
      .Field("path", &ClipCurve::path)
      .Field("component", &ClipCurve::component)
      .Field("field", &ClipCurve::field)
      .Field("keys", &ClipCurve::keys)
      .Field("step", &ClipCurve::step);
}

}  // namespace engine
