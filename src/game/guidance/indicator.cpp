/*
 * Projects a world point to viewport coordinates, converts them to screen pixels and places the
 * marker there after clamping. Points behind the camera are first reflected and pushed outwards,
 * so that they end at an edge instead of over the view.
 */
#include "game/guidance/indicator.h"

#include "engine/app/screen.h"
#include "engine/core/type_builder.h"
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace ZENKTOOLS::UI::Indicators {

void Indicator::RegisterType() {
  engine::Register<Indicator>()
      .Field("infoText", &Indicator::infoText)
      .Field("padding", &Indicator::padding)
      .Method("SetInfoText", &Indicator::SetInfoText);
}

void Indicator::ShowIndicatorAtWorldPosition(std::string text, glm::vec3 worldPosition) {
  SetInfoText(std::move(text));
  SetIndicatorPosition(worldPosition);
}

void Indicator::SetInfoText(std::string text) { infoText->SetText(std::move(text)); }

void Indicator::SetIndicatorPosition(glm::vec3 worldPosition) {
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  glm::vec3 v = camera->WorldToViewportPoint(worldPosition);
  if (v.z < 0.f) v = Vector3FixEdge(Vector3Invert(v));
  const glm::vec3 s = camera->ViewportToScreenPoint(v);
  ClampIndicatorPosition(glm::vec2(s.x, s.y));
}

void Indicator::ClampIndicatorPosition(glm::vec2 reference) {
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  // Below the minimum gives the minimum, else above the maximum the maximum.
  auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  // On a 1920 pixel wide screen with padding 100, x stays within 100 to 1820.
  const float x = clamp(reference.x, padding, width - padding);
  const float y = clamp(reference.y, padding, height - padding);
  rectTransform->SetPosition(glm::vec3(x, y, 0.f));
}

float Indicator::Vector3Min(glm::vec3 vector) { return std::min({vector.x, vector.y, 0.f}); }

float Indicator::Vector3Max(glm::vec3 vector) { return std::max({vector.x, vector.y, 0.f}); }

float Indicator::DirectionPreference(float lowerValue, float highestValue) {
  return std::max(std::abs(lowerValue), std::abs(highestValue));
}

glm::vec3 Indicator::Vector3Invert(glm::vec3 viewport_position) {
  return {1.f - viewport_position.x, 1.f - viewport_position.y, 0.f};
}

// Viewport (0.3, 0.6) behind the camera is reflected to (0.7, 0.4): the highest, 0.7, outweighs
// the lowest, 0, so x becomes 1, the right edge. A reflected (-0.8, 0.4) is left alone, and the
// clamp pins it at the left.
glm::vec3 Indicator::Vector3FixEdge(glm::vec3 vector) {
  const float highest = Vector3Max(vector);
  const float lowest = Vector3Min(vector);
  const float preference = DirectionPreference(lowest, highest);
  // Exact comparison works because highest is never below 0, so taking its absolute value leaves
  // it unchanged. A tie goes to the right or top.
  if (preference == highest) {
    if (vector.x == highest) vector.x = 1.f;
    if (vector.y == highest) vector.y = 1.f;
  }
  return vector;
}

}  // namespace ZENKTOOLS::UI::Indicators
