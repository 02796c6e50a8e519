#pragma once
// One track of a cutscene timeline and the cues it holds. Times are seconds from the start of
// the timeline. A track drives one object, found by `target`: "" is the player's own object,
// "Door/Hinge" a descendant of it, "/Root/Child" any object of the loaded scenes (inactive
// ones too).
#include "engine/core/type_of.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

enum class TrackKind : std::uint8_t {
  Activation,  // the target is active inside any clip [start, end) and inactive outside
  Transform,   // local position and rotation follow the keys
  Animator,    // cues play a state or set a trigger on the target's Animator
  Method,      // cues call a method by name on the target's components
};

void RegisterTrackKind();

struct ActivationClip {
  VESK_RECORD(ActivationClip)
  double start = 0;
  double end = 0;
};

void RegisterActivationClip();

struct TransformKey {
  VESK_RECORD(TransformKey)
  double time = 0;
  glm::vec3 position{0.f};
  glm::vec3 rotation{0.f};  // Euler degrees
};

void RegisterTransformKey();

struct AnimatorCue {
  VESK_RECORD(AnimatorCue)
  double time = 0;
  std::string state;    // played when set
  std::string trigger;  // set when set
};

void RegisterAnimatorCue();

// The argument given is the parameter matching the method's argument kind, as for clip events.
struct MethodCue {
  VESK_RECORD(MethodCue)
  double time = 0;
  std::string method;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

void RegisterMethodCue();

struct TimelineTrack {
  VESK_RECORD(TimelineTrack)
  TrackKind kind = TrackKind::Activation;
  std::string target;
  std::vector<ActivationClip> activations;
  std::vector<TransformKey> keys;  // sorted by time
  std::vector<AnimatorCue> animatorCues;
  std::vector<MethodCue> calls;

  // Seconds at which this track's last clip, key or cue ends.
  [[nodiscard]] double endTime() const;
};

void RegisterTimelineTrack();

}  // namespace engine
