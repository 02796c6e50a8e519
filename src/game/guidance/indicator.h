#pragma once
// A screen-space marker for a point in the world: placed over the point's projection and, when
// the point is off screen or behind the main camera, pinned to the nearest screen edge, always
// `padding` pixels inside every edge. Its canvas is a full-screen overlay, where world units are
// screen pixels. Requires a rectangle on its object and a main camera.
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/ui/zenk_ui_element.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace ZENKTOOLS::UI::Indicators {

class Indicator : public ZENKTOOLS::UI::ZenkUIElement {
  VESK_TYPE(Indicator, ZENKTOOLS::UI::ZenkUIElement)

  static void RegisterType();

  // SetInfoText, then SetIndicatorPosition.
  virtual void ShowIndicatorAtWorldPosition(std::string text, glm::vec3 worldPosition);
  virtual void SetInfoText(std::string text);
  virtual void SetIndicatorPosition(glm::vec3 worldPosition);

  [[nodiscard]] float Padding() const { return padding; }

 protected:
  // Moves the marker to `reference` (screen pixels) kept `padding` inside the screen's edges.
  virtual void ClampIndicatorPosition(glm::vec2 reference);
  // The smallest / largest of x, y and 0 (z is not consulted).
  virtual float Vector3Min(glm::vec3 vector);
  virtual float Vector3Max(glm::vec3 vector);
  // The larger magnitude of the two.
  virtual float DirectionPreference(float lowerValue, float highestValue);
  // A point behind the camera projects mirrored: reflect it through the screen centre (z = 0).
  virtual glm::vec3 Vector3Invert(glm::vec3 viewport_position);
  // Pushes the furthest-out coordinate to the right or top edge when that is the way out;
  // otherwise the clamp pins it at the left or bottom.
  virtual glm::vec3 Vector3FixEdge(glm::vec3 vector);

  engine::Ref<engine::Text> infoText;  // the label
  float padding = 100.f;               // pixels from every screen edge
};

}  // namespace ZENKTOOLS::UI::Indicators
