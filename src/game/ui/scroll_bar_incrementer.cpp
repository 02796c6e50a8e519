/*
 * Moves a scroll bar smoothly to a target value. Increment and Decrement set targetValue from the
 * bar's present value and call Move, which replaces the running glide with a new MoveRoutine. The
 * routine closes part of the gap each frame until the bar is close enough, then clears
 * moveRoutine. SetButtonsStatus works apart from the glide and depends only on the position passed
 * to it.
 */
#include "game/ui/scroll_bar_incrementer.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZENKTOOLS::Utils::MiniComponents::UI {

namespace {

// Equal within a relative millionth, or within a few of the smallest positive floats near 0.
bool Approximately(float a, float b) {
  // The second term matters when both values are 0: the relative term is then 0 too, and the
  // strict comparison would otherwise fail for equal values.
  return std::abs(b - a) <
         std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void ScrollBarIncrementer::RegisterType() {
  engine::Register<ScrollBarIncrementer>()
      .Field("scrollBar", &ScrollBarIncrementer::scrollBar)
      .Field("speed", &ScrollBarIncrementer::speed)
      .Field("incrementButton", &ScrollBarIncrementer::incrementButton)
      .Field("decrementButton", &ScrollBarIncrementer::decrementButton)
      .Field("targetValue", &ScrollBarIncrementer::targetValue)
      .Method("Increment", &ScrollBarIncrementer::Increment)
      .Method("Decrement", &ScrollBarIncrementer::Decrement)
      .Method("Move", &ScrollBarIncrementer::Move)
      .Method("SetButtonsStatus", &ScrollBarIncrementer::SetButtonsStatus)
      .Routine("MoveRoutine", &ScrollBarIncrementer::MoveRoutine);
}

void ScrollBarIncrementer::Increment(float step) {
  // Steps from where the bar is now, not from the old target: with step 0.25, a second press when
  // the bar has reached 0.4 aims at 0.65. The clamp turns 0.9 + 0.25 into 1.
  targetValue = std::clamp(scrollBar->value() + step, 0.f, 1.f);
  Move();
}

void ScrollBarIncrementer::Decrement(float step) {
  targetValue = std::clamp(scrollBar->value() - step, 0.f, 1.f);
  Move();
}

void ScrollBarIncrementer::Move() {
  // The handle may be stale (a deactivation stopped the glide); stopping it is harmless.
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
  // The first step runs at once and may already end the glide.
  const engine::RoutineHandle started = StartRoutine(MoveRoutine());
  // Kept only while the routine still runs; otherwise the handle of a finished glide would
  // overwrite the empty one MoveRoutine has just stored.
  if (world().routines().IsRunning(started)) moveRoutine = started;
}

engine::Routine ScrollBarIncrementer::MoveRoutine() {
  while (true) {
    const float v = scrollBar->value();
    if (Approximately(v, targetValue)) {
      moveRoutine = {};
      co_return;
    }
    // At speed 10 and a delta of 0.016, t is 0.16, so a glide from 0.2 to 0.7 first reaches 0.28.
    // The clamp stops long frames from overshooting: a delta of 0.15 gives 1, not 1.5.
    const float t = std::clamp(speed * engine::Time::deltaTime(), 0.f, 1.f);
    scrollBar->SetValue(v + (targetValue - v) * t);
    co_await engine::NextFrame();
  }
}

void ScrollBarIncrementer::SetButtonsStatus(glm::vec2 value) {
  incrementButton->SetInteractable(value.x < 0.99f);
  decrementButton->SetInteractable(value.x > 0.01f);
}

}  // namespace ZENKTOOLS::Utils::MiniComponents::UI
