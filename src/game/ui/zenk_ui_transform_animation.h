#pragma once
// Moves a widget's anchored position, local rotation and local scale from their values at
// creation to those values plus the offsets, each part easing out with its own growing fraction
// and landing on its target when that fraction reaches 1. Complete when all three have arrived.
#include "game/ui/zenk_ui_animator.h"

namespace ZENKTOOLS::UI {

class ZenkUITransformAnimation : public ZenkUIAnimator {
  VESK_TYPE(ZenkUITransformAnimation, ZenkUIAnimator)

  static void RegisterType();
  static constexpr float kPositionArrived = 0.00001f;   // units
  static constexpr float kRotationArrived = 0.000001f;  // degrees
  static constexpr float kScaleArrived = 0.00001f;      // hundredths of a unit of scale

  // Fraction growth per second of each part at speed 1, and what is added to its start.
  float moveSpeed = 1.f;
  glm::vec3 targetPositionOffset{0.f};  // x and y move the anchored position
  float rotateSpeed = 1.f;
  glm::vec3 targetRotationOffset{0.f};  // Euler degrees
  float scaleSpeed = 1.f;
  glm::vec3 targetScaleOffset{0.f};

  void Initialize() override;
  void ResetProcessedData() override;

  [[nodiscard]] float PositionDifference() const { return positionDifference; }
  [[nodiscard]] float RotationDifference() const { return rotationDifference; }
  [[nodiscard]] float ScaleDifference() const { return scaleDifference; }

 protected:
  void SetSpeedValues() override;
  void UpdateTargetValues() override;
  void UpdateDifferenceValues() override;
  void UpdateCurrentValues() override;
  void HandleAnimationCompletion() override;

  float origianlMoveSpeed = 1.f;
  float origianlRotationSpeed = 1.f;
  float origianlScaleSpeed = 1.f;
  glm::vec3 targetPosition{0.f};
  glm::quat targetRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 targetScale{1.f};
  float positionDifference = 0.f;
  float rotationDifference = 0.f;
  float scaleDifference = 0.f;
  float moveTime = 0.f;
  float rotateTime = 0.f;
  float scaleTime = 0.f;
};

}  // namespace ZENKTOOLS::UI
