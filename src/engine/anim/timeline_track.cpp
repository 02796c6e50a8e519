/*
 * Describes the track kinds, the four entry records and the track itself to the type registry,
 * field by field. A new field has to be added to its chain here to be known by name.
 */
#include "engine/anim/timeline_track.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterTrackKind() {
  RegisterEnum<TrackKind>("TrackKind", {{"Activation", TrackKind::Activation},
                                        {"Transform", TrackKind::Transform},
                                        {"Animator", TrackKind::Animator},
                                        {"Method", TrackKind::Method}});
}

// A clip whose start equals its end never makes its target active.
void RegisterActivationClip() {
  Register<ActivationClip>().Field("start", &ActivationClip::start).Field("end", &ActivationClip::end);
}

void RegisterTransformKey() {
  Register<TransformKey>()
      .Field("time", &TransformKey::time)
      .Field("position", &TransformKey::position)
      .Field("rotation", &TransformKey::rotation);
}

void RegisterAnimatorCue() {
  Register<AnimatorCue>()
      .Field("time", &AnimatorCue::time)
      .Field("state", &AnimatorCue::state)
      .Field("trigger", &AnimatorCue::trigger);
}

// All three parameters are registered because the method's argument kind is looked up only when
// the cue fires.
void RegisterMethodCue() {
  Register<MethodCue>()
      .Field("time", &MethodCue::time)
      .Field("method", &MethodCue::method)
      .Field("stringParameter", &MethodCue::stringParameter)
      .Field("floatParameter", &MethodCue::floatParameter)
      .Field("intParameter", &MethodCue::intParameter);
}

// Every list is registered regardless of kind; the player reads just the one that matches `kind`.
void RegisterTimelineTrack() {
  Register<TimelineTrack>()
      .Field("kind", &TimelineTrack::kind)
      .Field("target", &TimelineTrack::target)
      .Field("activations", &TimelineTrack::activations)
      .Field("keys", &TimelineTrack::keys)
      .Field("animatorCues", &TimelineTrack::animatorCues)
      .Field("calls", &TimelineTrack::calls);
}

}  // namespace engine
