/*
 * Controls when a widget animation runs and rewinds it to its captured state. Play, directly or
 * through the PlayAfter routine, sets both state flags; OnUpdate then measures the frame's delta
 * and runs the five virtual steps while both hold. A derived class ends a run by calling
 * CompleteAnimation from its completion step, which rewinds or freezes according to wrapMode.
 * Initialize has to run before any rewind, since it captures the speed and pose that
 * ResetProcessedData restores.
 */
#include "game/ui/zenk_ui_animator.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

#include <algorithm>

namespace ZENKTOOLS::UI {

void ZenkUIAnimator::RegisterType() {
  engine::Register<ZenkUIAnimator>()
      .Field("speed", &ZenkUIAnimator::speed)
      .Field("wrapMode", &ZenkUIAnimator::wrapMode)
      .Field("playOnAwake", &ZenkUIAnimator::playOnAwake)
      .Field("timeToStart", &ZenkUIAnimator::timeToStart)
      .Field("useUnscaledTimeScale", &ZenkUIAnimator::useUnscaledTimeScale)
      .Field("autoReverse", &ZenkUIAnimator::autoReverse)
      .Field("reverse", &ZenkUIAnimator::reverse)
      .Field("applyRootMotion", &ZenkUIAnimator::applyRootMotion)
      .Field("onAnimationStart", &ZenkUIAnimator::onAnimationStart)
      .Field("onAnimationFinished", &ZenkUIAnimator::onAnimationFinished)
      .Field("onAnimationPaused", &ZenkUIAnimator::onAnimationPaused)
      .Field("onAnimationResumed", &ZenkUIAnimator::onAnimationResumed)
      .Method("Play", engine::Overload<>(&ZenkUIAnimator::Play))
      .Method("Play", engine::Overload<float>(&ZenkUIAnimator::Play))
      .Method("Pause", &ZenkUIAnimator::Pause)
      .Method("Resume", &ZenkUIAnimator::Resume)
      .Method("Stop", &ZenkUIAnimator::Stop)
      .Method("ResetProcessedData", &ZenkUIAnimator::ResetProcessedData);
}

void ZenkUIAnimator::OnCreate() {
  // Seeds the real-time clock; otherwise the first real-time delta of an object created 120
  // seconds after startup would be about 120 seconds.
  previousRealTime = engine::Time::realtimeSinceStartupAsDouble();
  ZenkUIElement::OnCreate();
}

void ZenkUIAnimator::Initialize() {
  // The base call comes first because it fills rectTransform, which the pose captures below read.
  ZenkUIElement::Initialize();
  originalSpeed = speed;
  originalPosition = rectTransform->anchoredPosition();
  originalRotation = rectTransform->localRotation();
  originalScale = rectTransform->localScale();
}

void ZenkUIAnimator::OnEnable() {
  if (playOnAwake && !isPlaying) Play(timeToStart);
}

void ZenkUIAnimator::OnDisable() {
  // shouldPlay stays true while paused or held, so disabling rewinds those states as well as a
  // running animation.
  if (shouldPlay && !applyRootMotion) ResetProcessedData();
}

void ZenkUIAnimator::OnUpdate() {
  double delta = 0.0;
  if (useUnscaledTimeScale) {
    currentRealTime = engine::Time::realtimeSinceStartupAsDouble();
    delta = currentRealTime - previousRealTime;
    previousRealTime = currentRealTime;
  } else {
    delta = engine::Time::deltaTime();
  }
  // The subtraction is done in double and only the small result is narrowed, which keeps
  // frame-sized differences exact enough late in a session.
  deltaTime = static_cast<float>(std::max(delta, 0.0));

  // Both flags are needed: Resume on an idle animator sets only isPlaying, so no step runs. The
  // order matters too, as the difference is taken before the value moves and completion therefore
  // judges the state at the start of the frame.
  if (isPlaying && shouldPlay) {
    SetSpeedValues();
    UpdateTargetValues();
    UpdateDifferenceValues();
    UpdateCurrentValues();
    HandleAnimationCompletion();
  }
}

void ZenkUIAnimator::Play() {
  // The flags are set before the hook, so a listener that pauses or stops the animation is not
  // overruled on return.
  shouldPlay = true;
  isPlaying = true;
  onAnimationStart.Invoke();
}

void ZenkUIAnimator::Play(float seconds) { StartRoutine(PlayAfter(seconds)); }

engine::Routine ZenkUIAnimator::PlayAfter(float seconds) {
  if (useUnscaledTimeScale) co_await engine::RealSeconds(seconds);
  else co_await engine::Seconds(seconds);
  Play();
}

void ZenkUIAnimator::Pause() {
  speed = 0.f;
  isPlaying = false;
  onAnimationPaused.Invoke();
}

void ZenkUIAnimator::Resume() {
  isPlaying = true;
  speed = originalSpeed;
  onAnimationResumed.Invoke();
}

void ZenkUIAnimator::Stop() {
  if (wrapMode == UIAnimationWrapMode::Loop) {
    ResetProcessedData();
  } else if (wrapMode == UIAnimationWrapMode::Hold) {
    speed = 0.f;
    isPlaying = false;
  }
}

void ZenkUIAnimator::ResetProcessedData() {
  shouldPlay = false;
  isPlaying = false;
  animationTime = 0.f;
  speed = originalSpeed;
  rectTransform->SetAnchoredPosition(originalPosition);
  rectTransform->SetLocalRotation(originalRotation);
  rectTransform->SetLocalScale(originalScale);
}

void ZenkUIAnimator::SetSpeedValues() {
  if (reverse) {
    speed = -speed;
    // Clearing the request makes the flip happen once; left set, a speed of 1 would alternate
    // between -1 and 1 on successive frames.
    reverse = false;
  }
}

void ZenkUIAnimator::UpdateCurrentValues() { animationTime += speed * engine::Time::deltaTime(); }

void ZenkUIAnimator::CompleteAnimation() {
  // Listeners run before the rewind or freeze below, so they still see the animation playing in
  // its final state.
  onAnimationFinished.Invoke();
  if (autoReverse) reverse = true;
  if (wrapMode == UIAnimationWrapMode::Loop) {
    // A virtual call, so a derived class also rewinds its own progress and values.
    ResetProcessedData();
  } else if (wrapMode == UIAnimationWrapMode::Hold) {
    speed = 0.f;
    isPlaying = false;
  }
}

}  // namespace ZENKTOOLS::UI
