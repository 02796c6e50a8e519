#include "game/ui/zenk_ui_text_counting_animation.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZENKTOOLS::UI {

void ZenkUITextCountingAnimation::RegisterType() {
  engine::Register<ZenkUITextCountingAnimation>()
      .Field("countSpeed", &ZenkUITextCountingAnimation::countSpeed)
      .Field("currentValue", &ZenkUITextCountingAnimation::currentValue)
      .Field("targetValue", &ZenkUITextCountingAnimation::targetValue)
      .Field("useWholeNumbers", &ZenkUITextCountingAnimation::useWholeNumbers);
}

void ZenkUITextCountingAnimation::Initialize() {
  ZenkUIAnimator::Initialize();
  text = GetComponent<engine::Text>();
  originalCountSpeed = countSpeed;
  originalStartValue = currentValue;
  originalTargetValue = targetValue;
}

void ZenkUITextCountingAnimation::SetSpeedValues() {
  ZenkUIAnimator::SetSpeedValues();
  // From the captured speed, so speeds other than 1 stay steady and a reversed run keeps its sign.
  countSpeed = originalCountSpeed * speed;
}

void ZenkUITextCountingAnimation::UpdateDifferenceValues() {
  valueDifference = std::abs(currentValue - targetValue);
}

void ZenkUITextCountingAnimation::UpdateCurrentValues() {
  ZenkUIAnimator::UpdateCurrentValues();
  countTime += countSpeed * engine::Time::deltaTime();
  const float t = std::clamp(countTime, 0.f, 1.f);
  // At the end of the count show the target itself: an interpolation a rounding error short
  // would never complete.
  currentValue = t >= 1.f ? targetValue : originalStartValue + (targetValue - originalStartValue) * t;
  if (useWholeNumbers) currentValue = std::nearbyint(currentValue);  // halves to even
  text->SetText(fmt::format("{}", currentValue));
}

void ZenkUITextCountingAnimation::HandleAnimationCompletion() {
  if (valueDifference <= std::numeric_limits<float>::denorm_min()) CompleteAnimation();
}

void ZenkUITextCountingAnimation::ResetProcessedData() {
  ZenkUIAnimator::ResetProcessedData();
  countSpeed = originalCountSpeed;
  currentValue = originalStartValue;
  targetValue = originalTargetValue;
  countTime = 0.f;
}

}  // namespace ZENKTOOLS::UI
