#pragma once
// A screen area that turns finger drags into a look delta. The delta is what was dragged during
// the current frame (pixels), so a resting finger looks nowhere.
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace touch {

class LookPad : public engine::Behaviour, public engine::PointerHandler {
  VESK_TYPE(LookPad, engine::Behaviour)
  static void RegisterType();

  // Multiplies the dragged pixels [>= 0].
  float scale = 1.f;

  // Pixels dragged this frame times `scale`; zero when nothing dragged this frame.
  [[nodiscard]] glm::vec2 LookDelta() const;
  [[nodiscard]] bool isHeld() const { return pointerId_.has_value(); }

  [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
  [[nodiscard]] bool handlesDrag() const override { return true; }
  [[nodiscard]] bool usesDragThreshold() const override { return false; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;
  void OnDisable() override;

 private:
  std::optional<int> pointerId_;
  glm::vec2 delta_{0.f};
  std::int64_t deltaFrame_ = -1;
};

}  // namespace touch
