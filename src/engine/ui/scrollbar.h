#pragma once
// A handle of `size` (fraction of the track) at `value` along the track, both in [0, 1].
// Dragging the handle keeps the grab point under the pointer; pressing the track outside the
// handle jumps the handle's centre there. With numberOfSteps >= 2 the value snaps to that many
// evenly spaced stops. Every change of value invokes onValueChanged(value).
#include "engine/core/hook.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"

namespace engine {

class Scrollbar : public Selectable {
  VESK_TYPE(Scrollbar, Selectable)
  static void RegisterType();

  [[nodiscard]] float value() const { return value_; }
  void SetValue(float v);  // clamped to [0, 1], snapped; NaN ignored
  void SetValueWithoutNotify(float v);
  [[nodiscard]] float size() const { return size_; }
  void SetSize(float s);  // clamped to [0, 1]
  // 0 or 1: continuous. [Limit: 0..11] Clamped.
  [[nodiscard]] int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  [[nodiscard]] SlideDirection direction() const { return direction_; }
  void SetDirection(SlideDirection d);

  Hook<float> onValueChanged;
  Ref<RectTransform> handleRect;

  void OnCreate() override;
  void OnEnable() override;
  [[nodiscard]] bool handlesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

  static constexpr int kMaxSteps = 11;

 private:
  [[nodiscard]] float Snap(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  [[nodiscard]] const RectTransform* Track() const;
  // Pointer position along the track in its local units; empty when it cannot be mapped.
  [[nodiscard]] std::optional<float> Along(glm::vec2 screen) const;
  void MoveHandleCentreTo(float along);

  float value_ = 0.f;
  float size_ = 0.2f;
  int steps_ = 0;
  SlideDirection direction_ = SlideDirection::LeftToRight;
  float grabOffset_ = 0.f;
};

}  // namespace engine
