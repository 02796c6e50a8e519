#pragma once
// Something a canvas draws: a coloured rectangle the renderer fills (Image) or writes into
// (Text). Graphics are the pointer's raycast targets: the topmost enabled graphic with
// raycastTarget under a screen point receives it. Drawing order is hierarchy pre-order within a
// canvas (later is on top). An object shows one graphic: the first enabled one.
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

#include <optional>

namespace engine {

class Canvas;

class Graphic : public UiBehaviour {
  VESK_TYPE(Graphic, UiBehaviour)
  static void RegisterType();

  [[nodiscard]] const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);

  // The nearest canvas above (or on) this object; null outside any canvas.
  [[nodiscard]] Canvas* canvas() const;
  // The rectangle's world corners (bottom-left, top-left, top-right, bottom-right).
  [[nodiscard]] const std::array<glm::vec3, 4>& worldCorners() const;
  // The topmost-target test: enabled, raycastTarget, and the screen point inside.
  [[nodiscard]] bool Raycast(glm::vec2 screenPixels) const {
    return raycastTarget_ && rect_ && isActiveAndEnabled() && rect_->ContainsScreenPoint(screenPixels);
  }
  // The same for a world-space canvas: where `ray` crosses the rectangle from its front or back,
  // the distance along it in world units; null when it misses.
  [[nodiscard]] std::optional<float> Raycast(const Ray& ray) const;

  void OnEnable() override;
  void OnDisable() override;

  // The object's rectangle, cached (null for a graphic on a plain Transform).
  [[nodiscard]] const RectTransform* rect() const { return rect_; }

 private:
  const RectTransform* rect_ = nullptr;
  Color color_ = Color::white;
  bool raycastTarget_ = true;
};

}  // namespace engine
