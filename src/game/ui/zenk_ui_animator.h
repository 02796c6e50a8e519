#pragma once
// The frame-driven base of the toolkit's widget animations. It owns the timing (start on enable
// after a delay, real or scaled time, direction and speed, pause, stop, rewind to the state
// captured at creation) and the four hooks; a concrete animation overrides the template steps,
// which run once per frame while playing in this order: SetSpeedValues, UpdateTargetValues,
// UpdateDifferenceValues, UpdateCurrentValues, HandleAnimationCompletion.
//
// States: idle (neither flag), waiting (a start routine pending), playing (both), paused or
// held (shouldPlay only, speed 0). Requires a rectangle on its object.
#include "engine/core/hook.h"
#include "engine/core/routine.h"
#include "game/ui/ui_animation_wrap_mode.h"
#include "game/ui/zenk_ui_element.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ZENKTOOLS::UI {

class ZenkUIAnimator : public ZenkUIElement {
  VESK_TYPE(ZenkUIAnimator, ZenkUIElement)

  static void RegisterType();

  // ---- configuration (scene values)
  float speed = 1.f;  // signed: negative plays backwards
  UIAnimationWrapMode wrapMode = UIAnimationWrapMode::Hold;
  bool playOnAwake = true;     // start (after timeToStart) whenever enabled
  float timeToStart = 0.f;     // seconds before an automatic start
  bool useUnscaledTimeScale = true;  // real time for the start delay and deltaTime
  bool autoReverse = false;    // reaching the end requests a reversal for the next run
  bool reverse = false;        // one-shot: negate speed on the next playing frame
  bool applyRootMotion = false;  // disabling keeps the current state instead of rewinding
  engine::Hook<> onAnimationStart;
  engine::Hook<> onAnimationFinished;
  engine::Hook<> onAnimationPaused;
  engine::Hook<> onAnimationResumed;

  void OnCreate() override;
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  // Starts now and raises onAnimationStart. Leaves speed as it is (0 after a pause or hold).
  void Play();
  // Starts after `timeToStart` seconds (real or scaled, as configured) through a routine, so
  // even a delay of 0 begins on a later frame.
  void Play(float timeToStart);
  void Pause();
  // Playing again at originalSpeed (so a reversed run resumes forwards).
  void Resume();
  // Loop: rewinds. Hold: freezes in the current state.
  void Stop();
  // Rewinds to the state captured at creation and goes idle. Overrides call the base first.
  virtual void ResetProcessedData();

  // ---- read-only run-time state
  [[nodiscard]] bool ShouldPlay() const { return shouldPlay; }
  [[nodiscard]] bool IsPlaying() const { return isPlaying; }
  [[nodiscard]] float AnimationTime() const { return animationTime; }
  [[nodiscard]] float DeltaTime() const { return deltaTime; }
  [[nodiscard]] float OriginalSpeed() const { return originalSpeed; }

 protected:
  // Template steps; the base forms are described with each.
  virtual void SetSpeedValues();            // applies a pending reverse
  virtual void UpdateTargetValues() {}
  virtual void UpdateDifferenceValues() {}
  virtual void UpdateCurrentValues();       // advances animationTime in scaled time
  virtual void HandleAnimationCompletion() {}

  // What every concrete animation does when its remaining difference is within its threshold.
  void CompleteAnimation();

  engine::Routine PlayAfter(float seconds);

  float originalSpeed = 1.f;
  glm::vec2 originalPosition{0.f};
  glm::quat originalRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 originalScale{1.f};
  float animationTime = 0.f;  // seconds, scaled by speed; informational
  bool shouldPlay = false;
  bool isPlaying = false;
  float deltaTime = 0.f;  // this frame's delta [>= 0], real or scaled as configured
  double currentRealTime = 0.0;
  double previousRealTime = 0.0;
};

}  // namespace ZENKTOOLS::UI
