/*
 * Adds frame time to currentTime while isTimerPlaying is set, and raises one hook at the start and
 * one at completion. StartTimer and Stop both rewind to 0, while Pause and Resume change just the
 * flag and so keep the elapsed time.
 */
#include "game/world/timed_event.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

namespace ZENKTOOLS::Gameplay::EventSystem {

void TimedEvent::RegisterType() {
  engine::Register<TimedEvent>()
      .Field("playOnAwake", &TimedEvent::playOnAwake)
      .Field("targetTime", &TimedEvent::targetTime)
      .Field("onTimerStart", &TimedEvent::onTimerStart)
      .Field("onTimerFinished", &TimedEvent::onTimerFinished)
      .Field("isTimerPlaying", &TimedEvent::isTimerPlaying)
      .Field("currentTime", &TimedEvent::currentTime)
      .Method("StartTimer", &TimedEvent::StartTimer)
      .Method("Pause", &TimedEvent::Pause)
      .Method("Resume", &TimedEvent::Resume)
      .Method("Stop", &TimedEvent::Stop)
      .Method("CheckForTimerCompletion", &TimedEvent::CheckForTimerCompletion);
}

void TimedEvent::OnCreate() {
  onTimerStart.SetLabel(path() + " TimedEvent.onTimerStart");
  onTimerFinished.SetLabel(path() + " TimedEvent.onTimerFinished");
}

void TimedEvent::OnEnable() {
  if (playOnAwake) StartTimer();
}

void TimedEvent::StartTimer() {
  currentTime = 0.f;
  onTimerStart.Invoke();
  // Set after the start hook, so a handler that calls Stop or Pause does not keep the timer from
  // running.
  isTimerPlaying = true;
}

void TimedEvent::Stop() {
  currentTime = 0.f;
  isTimerPlaying = false;
}

void TimedEvent::OnUpdate() {
  if (!isTimerPlaying) return;
  currentTime += engine::Time::deltaTime();
  CheckForTimerCompletion();
}

void TimedEvent::CheckForTimerCompletion() {
  if (currentTime < targetTime) return;
  // Cleared before the hook, so a handler may call StartTimer again; clearing it afterwards would
  // halt the restarted timer.
  isTimerPlaying = false;
  onTimerFinished.Invoke();
}

}  // namespace ZENKTOOLS::Gameplay::EventSystem
