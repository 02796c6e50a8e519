#include "engine/anim/register_types.h"

#include "engine/anim/animator.h"
#include "engine/anim/cutscene_player.h"
#include "engine/core/register_types.h"
#include "engine/core/type_builder.h"

namespace engine {

void RegisterAnimTypes() {
  RegisterCoreTypes();
  RegisterEnum<AnimatorParameterType>("AnimatorParameterType", {{"Bool", AnimatorParameterType::Bool},
                                                                {"Trigger", AnimatorParameterType::Trigger},
                                                                {"Int", AnimatorParameterType::Int},
                                                                {"Float", AnimatorParameterType::Float}});
  RegisterEnum<ConditionMode>("ConditionMode", {{"If", ConditionMode::If},
                                                {"IfNot", ConditionMode::IfNot},
                                                {"Greater", ConditionMode::Greater},
                                                {"Less", ConditionMode::Less},
                                                {"Equals", ConditionMode::Equals},
                                                {"NotEquals", ConditionMode::NotEquals}});
  RegisterEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                          {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
  RegisterEnum<TrackKind>("TrackKind", {{"Activation", TrackKind::Activation},
                                        {"Transform", TrackKind::Transform},
                                        {"Animator", TrackKind::Animator},
                                        {"Method", TrackKind::Method}});
  RegisterEnum<CutsceneWrapMode>("CutsceneWrapMode", {{"Hold", CutsceneWrapMode::Hold},
                                                      {"Loop", CutsceneWrapMode::Loop},
                                                      {"None", CutsceneWrapMode::None}});

  Register<Keyframe>().Field("time", &Keyframe::time).Field("value", &Keyframe::value).Field("vector", &Keyframe::vector);
  Register<ClipCurve>()
      .Field("path", &ClipCurve::path)
      .Field("component", &ClipCurve::component)
      .Field("field", &ClipCurve::field)
      .Field("keys", &ClipCurve::keys)
      .Field("step", &ClipCurve::step);
  Register<AnimationEvent>()
      .Field("time", &AnimationEvent::time)
      .Field("function", &AnimationEvent::function)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
  Register<AnimationClip>()
      .Field("length", &AnimationClip::length)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);

  Register<AnimatorParameter>()
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultBool", &AnimatorParameter::defaultBool)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat);
  Register<AnimatorCondition>()
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
  Register<AnimatorTransition>()
      .Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  Register<AnimatorState>()
      .Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop)
      .Field("behaviours", &AnimatorState::behaviours);
  Register<AnimatorController>()
      .Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);
  Register<StateMachineBehaviour>();
  Register<Animator>()
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("updateMode", &Animator::updateMode)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));

  Register<ActivationClip>().Field("start", &ActivationClip::start).Field("end", &ActivationClip::end);
  Register<TransformKey>()
      .Field("time", &TransformKey::time)
      .Field("position", &TransformKey::position)
      .Field("rotation", &TransformKey::rotation);
  Register<AnimatorCue>()
      .Field("time", &AnimatorCue::time)
      .Field("state", &AnimatorCue::state)
      .Field("trigger", &AnimatorCue::trigger);
  Register<MethodCue>()
      .Field("time", &MethodCue::time)
      .Field("method", &MethodCue::method)
      .Field("stringParameter", &MethodCue::stringParameter)
      .Field("floatParameter", &MethodCue::floatParameter)
      .Field("intParameter", &MethodCue::intParameter);
  Register<TimelineTrack>()
      .Field("kind", &TimelineTrack::kind)
      .Field("target", &TimelineTrack::target)
      .Field("activations", &TimelineTrack::activations)
      .Field("keys", &TimelineTrack::keys)
      .Field("animatorCues", &TimelineTrack::animatorCues)
      .Field("calls", &TimelineTrack::calls);
  Register<CutsceneTimeline>().Field("length", &CutsceneTimeline::length).Field("tracks", &CutsceneTimeline::tracks);
  Register<CutscenePlayer>()
      .Field("timeline", &CutscenePlayer::timeline)
      .Field("playOnEnable", &CutscenePlayer::playOnEnable)
      .Field("wrapMode", &CutscenePlayer::wrapMode)
      .Field("updateMode", &CutscenePlayer::updateMode)
      .Field("stopped", &CutscenePlayer::stopped)
      .Method("Play", &CutscenePlayer::Play)
      .Method("Stop", &CutscenePlayer::Stop)
      .Method("Pause", &CutscenePlayer::Pause)
      .Method("Resume", &CutscenePlayer::Resume);
}

}  // namespace engine
