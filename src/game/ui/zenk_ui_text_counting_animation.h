#pragma once
// Counts a UI text on its own object from its start number (currentValue as configured) to
// targetValue, optionally in whole numbers (halves to even), then completes through the
// animator. The count advances in scaled time whatever useUnscaledTimeScale says: that option
// only makes the start delay real-time here.
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/zenk_ui_animator.h"

namespace ZENKTOOLS::UI {

class ZenkUITextCountingAnimation : public ZenkUIAnimator {
  VESK_TYPE(ZenkUITextCountingAnimation, ZenkUIAnimator)

  static void RegisterType();

  float countSpeed = 0.f;  // fractions of the whole count per second at speed 1 (a scene sets it)
  float currentValue = 0.f;  // the number shown; as configured, the start number
  float targetValue = 0.f;
  bool useWholeNumbers = false;

  void Initialize() override;
  void ResetProcessedData() override;

  [[nodiscard]] float CountTime() const { return countTime; }
  [[nodiscard]] float ValueDifference() const { return valueDifference; }

 protected:
  void SetSpeedValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  void HandleAnimationCompletion() override;

  engine::Ref<engine::Text> text;
  float originalCountSpeed = 0.f;
  float originalStartValue = 0.f;
  float originalTargetValue = 0.f;
  float valueDifference = 0.f;  // |shown − target| before this frame's step
  float countTime = 0.f;        // count fraction; complete at 1
};

}  // namespace ZENKTOOLS::UI
