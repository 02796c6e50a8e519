/*
 * Registers the animation module's types in one fixed sequence, from the core types through enums
 * and small records up to the assets and components built from them. A new type fits in after the
 * types its fields use.
 */
#include "engine/anim/register_types.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_event.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_condition.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_parameter.h"
#include "engine/anim/animator_state.h"
#include "engine/anim/animator_transition.h"
#include "engine/anim/animator_update_mode.h"
#include "engine/anim/clip_curve.h"
#include "engine/anim/cutscene_player.h"
#include "engine/anim/cutscene_timeline.h"
#include "engine/anim/cutscene_wrap_mode.h"
#include "engine/anim/keyframe.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/anim/timeline_track.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimTypes() {
  RegisterCoreTypes();
  RegisterAnimatorParameterType();
  RegisterConditionMode();
  RegisterAnimatorUpdateMode();
  // Both cutscene enums come ahead of the types with fields of them, the track record and the
  // player.
  RegisterTrackKind();
  RegisterCutsceneWrapMode();
  RegisterKeyframe();
  RegisterClipCurve();
  RegisterAnimationEvent();
  AnimationClip::RegisterType();
  RegisterAnimatorParameter();
  RegisterAnimatorCondition();
  RegisterAnimatorTransition();
  RegisterAnimatorState();
  AnimatorController::RegisterType();
  // Registered directly and without fields, since the class has no registration function of its
  // own.
  Register<StateMachineBehaviour>();
  Animator::RegisterType();
  // The four entry records precede the track that stores lists of them, then come the timeline
  // that stores tracks and the player that refers to a timeline.
  RegisterActivationClip();
  RegisterTransformKey();
  RegisterAnimatorCue();
  RegisterMethodCue();
  RegisterTimelineTrack();
  CutsceneTimeline::RegisterType();
  CutscenePlayer::RegisterType();
}

}  // namespace engine
