/*
 * Turns a pointer position into a value in [0, 1] and shows it by setting the handle's anchors
 * along the track. Presses and drags go through Along, MoveHandleCentreTo and SetValue; every
 * value change ends in Set, which snaps, stores, redraws and then notifies if asked.
 */
#include "engine/ui/scrollbar.h"

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::OnCreate() { onValueChanged.SetLabel(path() + " Scrollbar.onValueChanged"); }
// Direction is registered as a plain field, which bypasses SetDirection, so the handle is placed
// again here.
void Scrollbar::OnEnable() { UpdateVisuals(); }

float Scrollbar::Snap(float v) const {
  v = std::clamp(v, 0.f, 1.f);
  if (steps_ < 2) return v;
  const float stops = static_cast<float>(steps_ - 1);
  // Five steps make four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5. Fewer than two
  // steps returned above, as one would divide by zero.
  return Mathf::RoundToEven(v * stops) / stops;
}

void Scrollbar::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  const float snapped = Snap(v);
  // Compared after snapping, so dragging within one step raises no events.
  if (snapped == value_) return;
  value_ = snapped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }
void Scrollbar::SetSize(float s) {
  size_ = std::isnan(s) ? 0.f : std::clamp(s, 0.f, 1.f);
  UpdateVisuals();
}
void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::clamp(steps, 0, kMaxSteps);
  // The current value may lie between the new stops; snapping it counts as a change and notifies.
  Set(value_, true);
}
void Scrollbar::SetDirection(SlideDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction_);
  // The handle can only travel the track left over by its size: value 0.25 and size 0.2 start it
  // at 0.2, or at 0.6 when reversed.
  float start = value_ * (1.f - size_);
  if (IsReversed(direction_)) start = 1.f - start - size_;
  glm::vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
  lo[axis] = start;
  hi[axis] = start + size_;
  handle->SetAnchorMin(lo);
  handle->SetAnchorMax(hi);
}

// The handle's anchors are fractions of its parent, so that parent is the track; without one, this
// object's rectangle serves.
const RectTransform* Scrollbar::Track() const {
  if (const RectTransform* h = handleRect.get())
    if (GameObject* p = h->gameObject().parent())
      if (p->transform().GetType().IsA(RectTransform::StaticType())) return static_cast<RectTransform*>(&p->transform());
  return rectTransform();
}

std::optional<float> Scrollbar::Along(glm::vec2 screen) const {
  const RectTransform* track = Track();
  if (!track) return std::nullopt;
  const auto local = track->ScreenToLocal(screen);
  if (!local) return std::nullopt;
  const int axis = AxisOf(direction_);
  return (*local)[axis] - track->rect().min()[axis];
}

// Call only after Along has succeeded, which proves that Track() is not null.
void Scrollbar::MoveHandleCentreTo(float along) {
  const RectTransform* track = Track();
  const int axis = AxisOf(direction_);
  const float length = track->rect().size()[axis];
  const float handle = length * size_;
  const float travel = length - handle;
  if (travel <= 0.f) return;
  // On a 200-unit track with size 0.2, the handle is 40 and the travel 160, so a centre at 100
  // gives 0.5.
  float t = std::clamp((along - handle * 0.5f) / travel, 0.f, 1.f);
  if (IsReversed(direction_)) t = 1.f - t;
  SetValue(t);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  const auto along = Along(e.position);
  if (!along) return;
  const int axis = AxisOf(direction_);
  const float length = Track()->rect().size()[axis];
  float start = value_ * (1.f - size_);
  if (IsReversed(direction_)) start = 1.f - start - size_;
  const float centre = (start + size_ * 0.5f) * length;
  const bool onHandle = std::abs(*along - centre) <= size_ * length * 0.5f;
  // Grabbing the handle 10 units past its centre keeps that distance during the drag; a press
  // elsewhere centres the handle on the pointer.
  grabOffset_ = onHandle ? *along - centre : 0.f;
  if (!onHandle) MoveHandleCentreTo(*along);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
  if (!IsInteractable()) return;
  if (const auto along = Along(e.position)) MoveHandleCentreTo(*along - grabOffset_);
}

void Scrollbar::RegisterType() {
  Register<Scrollbar>()
      .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps)
      .Field("direction", &Scrollbar::direction_)
      .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue)
      .Method("SetSize", &Scrollbar::SetSize);
}

}  // namespace engine
