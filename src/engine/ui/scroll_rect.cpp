/*
 * Scrolls content by moving its anchored position, and reports where it stands as a normalised
 * position. Nothing stores that position: it is measured each time from the two rectangles, with
 * the content's corners brought into viewport units. Setters and drags work out an offset, pass it
 * to MoveContent and finish with Changed, which updates the scroll bars and notifies listeners if
 * the position differs from last_. The bars feed back through listeners held between OnEnable and
 * OnDisable.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/type_builder.h"
#include "engine/ui/scrollbar.h"

#include <algorithm>

namespace engine {

void ScrollRect::OnCreate() { onValueChanged.SetLabel(path() + " ScrollRect.onValueChanged"); }

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

// Takes the box around the content's four world corners in the viewport's local space, so scale or
// rotation between the two is accounted for. Returns false, with b not to be used, when there is
// no content or view.
bool ScrollRect::ComputeBounds(Bounds& b) const {
  const RectTransform* view = View();
  const RectTransform* c = content.get();
  if (!view || !c) return false;
  const Rect& vr = view->rect();
  b.viewMin = vr.min();
  b.viewSize = vr.size();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : c->GetWorldCorners()) {
    const glm::vec2 p(view->InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  b.contentMin = lo;
  b.contentSize = hi - lo;
  return true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!ComputeBounds(b)) return {0.f, 0.f};
  glm::vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = b.contentSize[axis] - b.viewSize[axis];
    const float shift = b.viewMin[axis] - b.contentMin[axis];
    // With a view of 0 to 100 and content from -50 to 250, hidden is 200 and shift is 50, giving
    // 0.25. Content that fits has nothing to divide by, so it reads as 0 or 1.
    out[axis] = hidden > 1e-4f ? shift / hidden : (shift > 0.f ? 1.f : 0.f);
  }
  return out;
}

void ScrollRect::MoveContent(glm::vec2 offset) {
  RectTransform* c = content.get();
  const RectTransform* view = View();
  if (!c || !view || (offset.x == 0.f && offset.y == 0.f)) return;
  // The offset is a direction, not a point, so it goes through the vector transforms: viewport to
  // world, then world to the content's parent, whose units anchoredPosition uses.
  glm::vec3 inParent = view->TransformVector({offset.x, offset.y, 0.f});
  if (const Transform* p = c->parent()) inParent = p->InverseTransformVector(inParent);
  c->SetAnchoredPosition(c->anchoredPosition() + glm::vec2(inParent));
}

void ScrollRect::SetAxis(int axis, float value) {
  Bounds b;
  if (!ComputeBounds(b)) return;
  const float hidden = b.contentSize[axis] - b.viewSize[axis];
  if (hidden <= 0.f) return;
  glm::vec2 offset(0.f);
  // Inverse of normalizedPosition: in a view starting at 0 with 200 hidden, a value of 0.25 puts
  // the content's minimum at -50. The offset is what remains from where it is now.
  offset[axis] = (b.viewMin[axis] - std::clamp(value, 0.f, 1.f) * hidden) - b.contentMin[axis];
  MoveContent(offset);
}

// Both axes move before the single Changed, so listeners get one event with the final position.
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
  Changed();
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetAxis(0, x);
  Changed();
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetAxis(1, y);
  Changed();
}

void ScrollRect::Changed() {
  const glm::vec2 now = normalizedPosition();
  // Runs before the early return because the handle size can need updating while the position
  // stays the same.
  SyncScrollbars();
  if (now == last_) return;
  // Stored before the call, so a listener that sets the same position again does not cause another
  // event.
  last_ = now;
  onValueChanged.Invoke(now);
}

void ScrollRect::SyncScrollbars() {
  Bounds b;
  if (!ComputeBounds(b)) return;
  syncing_ = true;
  const glm::vec2 pos = normalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    if (!bars[axis]) continue;
    // The handle covers the visible share of the content: 100 of 300 units gives a third. Empty
    // content gives a full handle.
    const float size = b.contentSize[axis] > 0.f ? std::clamp(b.viewSize[axis] / b.contentSize[axis], 0.f, 1.f) : 1.f;
    bars[axis]->SetSize(size);
    bars[axis]->SetValueWithoutNotify(pos[axis]);
  }
  syncing_ = false;
}

void ScrollRect::OnEnable() {
  if ((hListened_ = horizontalScrollbar.get()))
    hToken_ = hListened_->onValueChanged.AddListener([this](float v) {
      if (!syncing_) SetHorizontalNormalizedPosition(v);
    });
  if ((vListened_ = verticalScrollbar.get()))
    vToken_ = vListened_->onValueChanged.AddListener([this](float v) {
      if (!syncing_) SetVerticalNormalizedPosition(v);
    });
  // Taking the current position as the baseline keeps enabling from raising onValueChanged.
  last_ = normalizedPosition();
  SyncScrollbars();
}

void ScrollRect::OnDisable() {
  // The scroll bars may be gone already; the Refs say so.
  if (hListened_ && horizontalScrollbar.get() == hListened_) hListened_->onValueChanged.RemoveListener(hToken_);
  if (vListened_ && verticalScrollbar.get() == vListened_) vListened_->onValueChanged.RemoveListener(vToken_);
  hListened_ = vListened_ = nullptr;
}

void ScrollRect::OnLateUpdate() {
  if (normalizedPosition() != last_) Changed();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  const RectTransform* view = View();
  // From the press point, so that the content stays under the finger (the threshold included).
  const auto local = view ? view->ScreenToLocal(e.pressPosition) : std::nullopt;
  dragStartLocal_ = local ? *local : glm::vec2(0.f);
  Bounds b;
  contentStartMin_ = ComputeBounds(b) ? b.contentMin : glm::vec2(0.f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  const RectTransform* view = View();
  const auto local = view ? view->ScreenToLocal(e.position) : std::nullopt;
  Bounds b;
  if (!local || !ComputeBounds(b)) return;
  const glm::vec2 moved = *local - dragStartLocal_;
  const bool axes[2] = {horizontal, vertical};
  glm::vec2 offset(0.f);
  for (int axis = 0; axis < 2; ++axis) {
    // Skipping content that fits also guarantees lo < viewMin, which std::clamp needs for its
    // bounds.
    if (!axes[axis] || b.contentSize[axis] <= b.viewSize[axis]) continue;
    // Clamped: contentMin stays within [viewMax - contentSize, viewMin].
    const float lo = b.viewMin[axis] + b.viewSize[axis] - b.contentSize[axis];
    // Measured from the drag's start rather than the last event, so overshoot past an edge must be
    // dragged back before the content moves again. With limits -200 to 0, a start of -50 and a
    // move of 80, the target is 0, not 30.
    const float target = std::clamp(contentStartMin_[axis] + moved[axis], lo, b.viewMin[axis]);
    offset[axis] = target - b.contentMin[axis];
  }
  MoveContent(offset);
  Changed();
}

void ScrollRect::RegisterType() {
  Register<ScrollRect>()
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace engine
