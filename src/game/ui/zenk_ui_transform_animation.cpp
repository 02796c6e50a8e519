/*
 * Moves, rotates and scales a widget's rectangle towards offsets from its captured pose, all
 * within one animator run. Each part has its own speed and growing fraction, and each frame blends
 * from the pose reached so far, so steps compound into an ease-out. The gaps are measured before
 * the pose changes, and the run completes only when all three are within their thresholds. The
 * base reset restores the pose; the override here restores the fractions and speeds.
 */
#include "game/ui/zenk_ui_transform_animation.h"

#include "engine/core/type_builder.h"
#include "engine/math/rotations.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ZENKTOOLS::UI {

void ZenkUITransformAnimation::RegisterType() {
  engine::Register<ZenkUITransformAnimation>()
      .Field("moveSpeed", &ZenkUITransformAnimation::moveSpeed)
      .Field("targetPositionOffset", &ZenkUITransformAnimation::targetPositionOffset)
      .Field("rotateSpeed", &ZenkUITransformAnimation::rotateSpeed)
      .Field("targetRotationOffset", &ZenkUITransformAnimation::targetRotationOffset)
      .Field("scaleSpeed", &ZenkUITransformAnimation::scaleSpeed)
      .Field("targetScaleOffset", &ZenkUITransformAnimation::targetScaleOffset);
}

void ZenkUITransformAnimation::Initialize() {
  ZenkUIAnimator::Initialize();
  origianlMoveSpeed = moveSpeed;
  origianlRotationSpeed = rotateSpeed;
  origianlScaleSpeed = scaleSpeed;
}

void ZenkUITransformAnimation::SetSpeedValues() {
  // The base call applies a pending reversal to speed, so it has to precede the products below.
  ZenkUIAnimator::SetSpeedValues();
  // From the captured speeds, so speeds other than 1 stay steady and a reversed run keeps its sign.
  moveSpeed = origianlMoveSpeed * speed;
  // With a captured 3 and speed 2 this gives 6 on each frame; multiplying rotateSpeed in place
  // would give 6, 12, 24.
  rotateSpeed = origianlRotationSpeed * speed;
  scaleSpeed = origianlScaleSpeed * speed;
}

void ZenkUITransformAnimation::UpdateTargetValues() {
  targetPosition = glm::vec3(originalPosition, 0.f) + targetPositionOffset;
  // The offset is added angle by angle to the captured Euler angles and converted back, not
  // composed as a second rotation.
  targetRotation = engine::Rotations::Euler(engine::Rotations::EulerAngles(originalRotation) + targetRotationOffset);
  targetScale = originalScale + targetScaleOffset;
}

void ZenkUITransformAnimation::UpdateDifferenceValues() {
  // Only x and y count: the z of targetPositionOffset affects neither this distance nor the
  // movement.
  positionDifference = glm::distance(rectTransform->anchoredPosition(), glm::vec2(targetPosition));
  rotationDifference = engine::Rotations::Angle(rectTransform->localRotation(), targetRotation);
  // The distance between the scales, not their lengths: two different scales of equal length
  // have not arrived.
  scaleDifference = glm::distance(100.f * targetScale, 100.f * rectTransform->localScale());
}

void ZenkUITransformAnimation::UpdateCurrentValues() {
  ZenkUIAnimator::UpdateCurrentValues();
  // Each part lands exactly on its target once its fraction reaches 1.
  moveTime += moveSpeed * deltaTime;
  const float m = std::clamp(moveTime, 0.f, 1.f);
  const glm::vec2 position = rectTransform->anchoredPosition();
  rectTransform->SetAnchoredPosition(m >= 1.f ? glm::vec2(targetPosition)
                                              : position + (glm::vec2(targetPosition) - position) * m);

  // The fractions advance independently: at rates of 1 for moving and 2 for rotating, the rotation
  // lands after 0.5 seconds while the move fraction is still 0.5.
  rotateTime += rotateSpeed * deltaTime;
  const float r = std::clamp(rotateTime, 0.f, 1.f);
  rectTransform->SetLocalRotation(
      r >= 1.f ? targetRotation : engine::Rotations::Slerp(rectTransform->localRotation(), targetRotation, r));

  scaleTime += scaleSpeed * deltaTime;
  const float s = std::clamp(scaleTime, 0.f, 1.f);
  const glm::vec3 scale = rectTransform->localScale();
  rectTransform->SetLocalScale(s >= 1.f ? targetScale : scale + (targetScale - scale) * s);
}

void ZenkUITransformAnimation::HandleAnimationCompletion() {
  // One part can hold back the rest: with speed 0 and an offset beyond its threshold, it never
  // arrives and the run does not complete.
  if (positionDifference <= kPositionArrived && rotationDifference <= kRotationArrived &&
      scaleDifference <= kScaleArrived) {
    CompleteAnimation();
  }
}

void ZenkUITransformAnimation::ResetProcessedData() {
  ZenkUIAnimator::ResetProcessedData();
  // A fraction left at 1 would make the next run land on its target in the first frame.
  moveTime = rotateTime = scaleTime = 0.f;
  moveSpeed = origianlMoveSpeed;
  rotateSpeed = origianlRotationSpeed;
  scaleSpeed = origianlScaleSpeed;
}

}  // namespace ZENKTOOLS::UI
