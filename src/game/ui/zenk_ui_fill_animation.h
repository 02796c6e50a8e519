#pragma once
// Moves an image's fill amount or a slider's value from its value at creation to that value plus
// targetfilloffSet (an image's target clamped to 0..1, a slider's raised to 0), easing out:
// each frame interpolates from the value reached so far by a growing fraction, landing on the
// target when the fraction reaches 1. Complete within 0.01 of the target.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/ui/fill_type.h"
#include "game/ui/zenk_ui_animator.h"

namespace ZENKTOOLS::UI {

class ZenkUIFillAnimation : public ZenkUIAnimator {
  VESK_TYPE(ZenkUIFillAnimation, ZenkUIAnimator)

  static void RegisterType();
  static constexpr float kArrived = 0.01f;

  FillType fillType = FillType::Image;
  float fillSpeed = 0.f;         // fraction growth per second at speed 1 (a scene sets it)
  float targetfilloffSet = 0.f;  // added to the value at creation

  void Initialize() override;
  void ResetProcessedData() override;

  [[nodiscard]] float TargetFill() const { return targetFill; }
  [[nodiscard]] float FillTime() const { return fillTime; }

 protected:
  void SetSpeedValues() override;
  void UpdateTargetValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  void HandleAnimationCompletion() override;

  [[nodiscard]] float CurrentFill() const;
  void WriteFill(float value);

  float originalFillSpeed = 0.f;
  float origianlFill = 0.f;
  float targetFill = 0.f;
  float fillDifference = 0.f;
  float fillTime = 0.f;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Slider> fillSlider;
};

}  // namespace ZENKTOOLS::UI
