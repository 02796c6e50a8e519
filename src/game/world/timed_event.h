#pragma once
// A timer in scaled time that raises onTimerFinished once currentTime reaches targetTime. With
// playOnAwake every enabling of its object restarts it from 0.
#include "engine/core/behaviour.h"
#include "engine/core/hook.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

class TimedEvent : public engine::Behaviour {
  VESK_TYPE(TimedEvent, engine::Behaviour)

  bool playOnAwake = false;
  float targetTime = 0.f;  // seconds
  engine::Hook<> onTimerStart;
  engine::Hook<> onTimerFinished;
  bool isTimerPlaying = false;
  float currentTime = 0.f;  // seconds

  void StartTimer();
  void Pause() { isTimerPlaying = false; }
  void Resume() { isTimerPlaying = true; }
  void Stop();
  // The completion test, also when the timer is not playing.
  void CheckForTimerCompletion();

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

  static void RegisterType();
};

}  // namespace ZENKTOOLS::Gameplay::EventSystem
