/*
 * Drives an image's or slider's fill through the animator's steps, with CurrentFill and WriteFill
 * choosing the widget by fillType. Each frame rebuilds the target from the captured start,
 * measures the gap, then moves the value. A gap within kArrived before the move completes the run.
 */
#include "game/ui/zenk_ui_fill_animation.h"

#include "engine/core/type_builder.h"

#include <algorithm>
#include <cmath>

namespace ZENKTOOLS::UI {

void ZenkUIFillAnimation::RegisterType() {
  engine::Register<ZenkUIFillAnimation>()
      .Field("fillType", &ZenkUIFillAnimation::fillType)
      .Field("fillSpeed", &ZenkUIFillAnimation::fillSpeed)
      .Field("targetfilloffSet", &ZenkUIFillAnimation::targetfilloffSet);
}

void ZenkUIFillAnimation::Initialize() {
  fillImage = GetComponent<engine::Image>();
  fillSlider = GetComponent<engine::Slider>();
  ZenkUIAnimator::Initialize();
  originalFillSpeed = fillSpeed;
  // Reads through fillImage or fillSlider, so the lookups above have to come first.
  origianlFill = CurrentFill();
}

float ZenkUIFillAnimation::CurrentFill() const {
  return fillType == FillType::Slider ? fillSlider->value() : fillImage->fillAmount();
}

void ZenkUIFillAnimation::WriteFill(float value) {
  if (fillType == FillType::Slider) fillSlider->SetValue(value);
  else fillImage->SetFillAmount(value);
}

void ZenkUIFillAnimation::SetSpeedValues() {
  ZenkUIAnimator::SetSpeedValues();
  fillSpeed = originalFillSpeed * speed;  // steady at any speed, see the counting animation
}

void ZenkUIFillAnimation::UpdateTargetValues() {
  const float sum = origianlFill + targetfilloffSet;
  // A start of 0.8 with an offset of 0.5 gives 1 for an image but 1.3 for a slider.
  targetFill = fillType == FillType::Slider ? std::max(sum, 0.f) : std::clamp(sum, 0.f, 1.f);
}

void ZenkUIFillAnimation::UpdateDifferenceValues() { fillDifference = std::abs(CurrentFill() - targetFill); }

void ZenkUIFillAnimation::UpdateCurrentValues() {
  ZenkUIAnimator::UpdateCurrentValues();
  fillTime += fillSpeed * deltaTime;
  const float t = std::clamp(fillTime, 0.f, 1.f);
  const float from = CurrentFill();
  // With fillSpeed 2, a delta of 0.1 and a run from 0.2 to 0.7, the fractions 0.2 and 0.4 give
  // 0.3, then 0.46.
  WriteFill(t >= 1.f ? targetFill : from + (targetFill - from) * t);
}

void ZenkUIFillAnimation::HandleAnimationCompletion() {
  if (fillDifference <= kArrived) CompleteAnimation();
}

void ZenkUIFillAnimation::ResetProcessedData() {
  ZenkUIAnimator::ResetProcessedData();
  // Without this the next run would start with a spent fraction and jump straight to its target.
  fillTime = 0.f;
  fillSpeed = originalFillSpeed;
  WriteFill(origianlFill);
}

}  // namespace ZENKTOOLS::UI
