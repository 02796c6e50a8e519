#pragma once
// A value between minValue and maxValue set by pressing or dragging along the track. Every
// change of value invokes onValueChanged(value). Values are clamped into [min, max] (whichever
// bound is lower works as the minimum); with wholeNumbers they are then rounded, halves to even.
#include "engine/core/hook.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slide_direction.h"

namespace engine {

class Slider : public Selectable {
  VESK_TYPE(Slider, Selectable)
  static void RegisterType();

  [[nodiscard]] float minValue() const { return min_; }
  void SetMinValue(float v);
  [[nodiscard]] float maxValue() const { return max_; }
  void SetMaxValue(float v);
  [[nodiscard]] bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  [[nodiscard]] SlideDirection direction() const { return direction_; }
  void SetDirection(SlideDirection d);

  [[nodiscard]] float value() const { return value_; }
  // NaN is ignored.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // value mapped to [0, 1] between min and max; 0 when they are equal.
  [[nodiscard]] float normalizedValue() const;
  void SetNormalizedValue(float t);

  Hook<float> onValueChanged;
  Ref<RectTransform> fillRect;    // stretched from the start of the track to the value
  Ref<RectTransform> handleRect;  // anchored at the value

  void OnCreate() override;
  void OnEnable() override;
  [[nodiscard]] bool handlesDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  [[nodiscard]] float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(glm::vec2 screen);
  [[nodiscard]] const RectTransform* Track() const;

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
  bool whole_ = false;
  SlideDirection direction_ = SlideDirection::LeftToRight;
};

}  // namespace engine
