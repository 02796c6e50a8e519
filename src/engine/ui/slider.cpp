/*
 * Maps a value between two bounds to a fraction of the track and back. Pointer input becomes a
 * fraction in FollowPointer, then a value in SetNormalizedValue, and reaches Set, which clamps,
 * stores, redraws and optionally notifies. UpdateVisuals goes the other way, writing the fraction
 * into the anchors of the fill and the handle.
 */
#include "engine/ui/slider.h"

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnCreate() { onValueChanged.SetLabel(path() + " Slider.onValueChanged"); }
void Slider::OnEnable() {
  // Brings the stored value into range without an event. Set returns early if nothing changed,
  // hence the separate redraw.
  Set(value_, false);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The bounds may be given in either order, but std::clamp needs the lower one first.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return whole_ ? Mathf::RoundToEven(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  const float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (v == min_ || std::isnan(v)) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  if (v == max_ || std::isnan(v)) return;
  max_ = v;
  Set(value_, true);
  // Needed even when the value stays: 5 sits at 0.5 in 0 to 10, but at 0.25 once the maximum is
  // 20.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  Set(value_, true);
}
void Slider::SetDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction_);
  const bool reversed = IsReversed(direction_);
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // The fill stretches from the minimum's end: at t = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    lo[axis] = reversed ? 1.f - t : 0.f;
    hi[axis] = reversed ? 1.f : t;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Equal anchors have no span, so the handle's length along the track comes from its sizeDelta
    // alone.
    lo[axis] = hi[axis] = reversed ? 1.f - t : t;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

// Prefers the handle's parent, then the fill's, because their anchors are fractions of that
// rectangle.
const RectTransform* Slider::Track() const {
  for (const Ref<RectTransform>* r : {&handleRect, &fillRect})
    if (const RectTransform* rt = r->get())
      if (GameObject* p = rt->gameObject().parent())
        if (p->transform().GetType().IsA(RectTransform::StaticType())) return static_cast<RectTransform*>(&p->transform());
  return rectTransform();
}

void Slider::FollowPointer(glm::vec2 screen) {
  const RectTransform* track = Track();
  if (!track) return;
  const auto local = track->ScreenToLocal(screen);
  const int axis = AxisOf(direction_);
  const Rect& r = track->rect();
  if (!local || r.size()[axis] <= 0.f) return;
  // On a track from -100 to 100, a pointer at 50 gives 0.75, or 0.25 when reversed.
  float t = std::clamp(((*local)[axis] - r.min()[axis]) / r.size()[axis], 0.f, 1.f);
  if (IsReversed(direction_)) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  // The base counts the press, which state() reports; the value then jumps to the pointer without
  // waiting for a drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::RegisterType() {
  // Bounds before value, so that a scene's value is clamped into its own range.
  Register<Slider>()
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Field("direction", &Slider::direction_)
      .Property("value", &Slider::value, &Slider::SetValue)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

}  // namespace engine
