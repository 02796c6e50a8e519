/*
 * Computes a rectangle from its parent's rectangle, the anchors, the pivot and a size delta, and
 * caches it together with world-space data for hit tests. The local position is the stored truth,
 * and the anchored position is derived from it. Setters therefore capture the old rectangle and
 * anchored position, change a member, and let Commit restore the position and pass a changed
 * rectangle down to the children. Reads go through EnsureRect and Cache, which recompute only when
 * their valid flags or the parent say so.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/type_builder.h"
#include "engine/ui/layout_group.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Null both for a root object and for a parent whose transform is not a rectangle; callers then
// use an empty parent rectangle.
RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  if (!p) return nullptr;
  Transform& t = p->transform();
  return Is(t) ? static_cast<RectTransform*>(&t) : nullptr;
}

// Marks direct children only; a marked child does the same to its own children when it next
// recomputes.
void RectTransform::InvalidateChildRects() const {
  for (const auto& child : gameObject().children()) {
    Transform& t = child->transform();
    if (Is(t)) {
      auto& rt = static_cast<RectTransform&>(t);
      rt.rectValid_ = false;
      rt.worldValid_ = false;
    }
  }
}

Rect RectTransform::ParentRectOrEmpty() const {
  const RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

// The point, in the parent's local space, from which the anchored position is measured: the
// pivot's fraction of the way between the anchors. For a parent spanning -100 to 100, anchors 0
// and 1 with pivot 0.5 give 0.
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const glm::vec2 lo = parent.min() + parent.size() * anchorMin_;
  const glm::vec2 hi = parent.min() + parent.size() * anchorMax_;
  return lo + (hi - lo) * pivot_;
}

// The pivot is the origin of the result. A parent width of 200, anchors 0.25 and 0.75 and a size
// delta of 20 give a width of 120, and pivot 0.5 puts x at -60.
Rect RectTransform::ComputeRect(const Rect& parent) const {
  const glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::EnsureRect() const {
  // Changes of the parent's rectangle reach this one eagerly (ParentRectChanged); what is left
  // is a new parent, or a parent that recomputed lazily itself.
  const GameObject* parentObject = gameObject().parent();
  if (rectValid_ && parentObject == rectParent_) return;
  const RectTransform* p = parentRect();
  const Rect r = ComputeRect(p ? p->rect() : Rect{});
  // An invalidated rectangle counts as changed even if the numbers come out the same, so the
  // revision still rises.
  if (!rectValid_ || r != rect_) {
    rect_ = r;
    ++revision_;
    worldValid_ = false;
    InvalidateChildRects();
  }
  rectValid_ = true;
  rectParent_ = parentObject;
}

const Rect& RectTransform::rect() const {
  EnsureRect();
  return rect_;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(localPosition()) - AnchorReference(ParentRectOrEmpty());
}

// Expects the members already changed, with `before` and `anchored` read beforehand. It moves the
// local position so that the anchored position comes out as given, keeps z, and skips the write
// when nothing moves.
void RectTransform::Commit(const Rect& before, glm::vec2 anchored) {
  const RectTransform* p = parentRect();
  const Rect parent = p ? p->rect() : Rect{};
  const glm::vec2 want = AnchorReference(parent) + anchored;
  const glm::vec3 lp = localPosition();
  if (lp.x != want.x || lp.y != want.y) SetLocalPosition({want.x, want.y, lp.z});
  rect_ = ComputeRect(parent);
  rectValid_ = true;
  rectParent_ = gameObject().parent();
  if (rect_ != before) RectChanged(before);
}

// rect_ must already hold the new value, because it is handed to the children as their new parent
// rectangle. Together with ParentRectChanged this recurses down the tree, and a branch ends where
// a rectangle stays the same.
void RectTransform::RectChanged(const Rect& before) {
  ++revision_;
  worldValid_ = false;
  if (auto* group = gameObject().GetComponent<LayoutGroup>()) group->SetDirty();
  for (const auto& child : gameObject().children()) {
    Transform& t = child->transform();
    if (Is(t)) static_cast<RectTransform&>(t).ParentRectChanged(before, rect_);
  }
}

void RectTransform::ParentRectChanged(const Rect& oldParent, const Rect& newParent) {
  // If the cached value is stale, the old rectangle is rebuilt from the old parent so that the
  // comparison below remains meaningful.
  const Rect before = rectValid_ ? rect_ : ComputeRect(oldParent);
  // When a centred parent grows from 200 to 300 wide, its left edge moves from -100 to -150, so a
  // child anchored there shifts by -50.
  const glm::vec2 shift = AnchorReference(newParent) - AnchorReference(oldParent);
  if (shift.x != 0.f || shift.y != 0.f) {  // keeps the anchored position
    const glm::vec3 lp = localPosition();
    SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
  }
  rect_ = ComputeRect(newParent);
  rectValid_ = true;
  rectParent_ = gameObject().parent();
  if (rect_ != before) RectChanged(before);
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
  if (a == anchorMin_) return;
  // Both values must be read before the member changes, since anchoredPosition() is computed from
  // the current anchors and pivot. The next three setters follow the same order.
  const Rect before = rect();
  const glm::vec2 anchored = anchoredPosition();
  anchorMin_ = a;
  Commit(before, anchored);
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
  if (a == anchorMax_) return;
  const Rect before = rect();
  const glm::vec2 anchored = anchoredPosition();
  anchorMax_ = a;
  Commit(before, anchored);
}
void RectTransform::SetPivot(glm::vec2 p) {
  if (p == pivot_) return;
  const Rect before = rect();
  const glm::vec2 anchored = anchoredPosition();
  pivot_ = p;
  Commit(before, anchored);
}
void RectTransform::SetSizeDelta(glm::vec2 s) {
  if (s == sizeDelta_) return;
  const Rect before = rect();
  const glm::vec2 anchored = anchoredPosition();
  sizeDelta_ = s;
  Commit(before, anchored);
}
// Needs no Commit: the rectangle is relative to the pivot, so moving it leaves its values
// untouched.
void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  const glm::vec2 want = AnchorReference(ParentRectOrEmpty()) + p;
  const glm::vec3 lp = localPosition();
  if (lp.x != want.x || lp.y != want.y) SetLocalPosition({want.x, want.y, lp.z});
}
void RectTransform::SetOffsetMin(glm::vec2 o) {
  const glm::vec2 offset = o - offsetMin();
  const Rect before = rect();
  // Keeps the maximum edge in place: moving the minimum by 10 with pivot 0.5 shrinks the size by
  // 10 and shifts the pivot by 5.
  const glm::vec2 anchored = anchoredPosition() + offset * (glm::vec2(1.f) - pivot_);
  sizeDelta_ -= offset;
  Commit(before, anchored);
}
void RectTransform::SetOffsetMax(glm::vec2 o) {
  const glm::vec2 offset = o - offsetMax();
  const Rect before = rect();
  // The mirror case, with the minimum edge fixed: 10 more size at pivot 0.5 moves the pivot by 5.
  const glm::vec2 anchored = anchoredPosition() + offset * pivot_;
  sizeDelta_ += offset;
  Commit(before, anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const auto i = static_cast<int>(axis);
  const Rect parent = ParentRectOrEmpty();
  glm::vec2 s = sizeDelta_;
  // Solves ComputeRect for the size delta: a size of 150 in a parent of 200 with anchors 0 and 0.5
  // needs 150 - 100 = 50.
  s[i] = size - parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(s);
}

// Changes anchors, size and position of one axis with a single Commit, so dependents are not
// notified for each value. Identical values return early, which makes repeating a layout cheap.
void RectTransform::SetAxis(RectAxis axis, float aMin, float aMax, float delta, float anchored) {
  const auto i = static_cast<int>(axis);
  glm::vec2 pos = anchoredPosition();
  if (anchorMin_[i] == aMin && anchorMax_[i] == aMax && sizeDelta_[i] == delta && pos[i] == anchored) return;
  const Rect before = rect();
  pos[i] = anchored;
  anchorMin_[i] = aMin;
  anchorMax_[i] = aMax;
  sizeDelta_[i] = delta;
  Commit(before, pos);
}

void RectTransform::OnTransformDirty() {
  // Reparenting is seen by canvases through World::hierarchyVersion().
  worldValid_ = false;
}

const RectTransform::WorldCache& RectTransform::Cache() const {
  // Every change of rect_ or of the parent also clears worldValid_, so a valid cache needs no
  // further checks (this is the hit test's hot path).
  if (worldValid_) return world_;
  const Rect& r = rect();
  const glm::mat4& m = localToWorldMatrix();
  auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
  // Corners run from the minimum corner through minimum x, maximum y to the maximum corner, then
  // maximum x, minimum y. Indices 0 and 2 are therefore opposite, which screenCenter relies on.
  world_.corners = {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
  world_.worldToLocal = glm::inverse(m);
  // Holds when the matrix has no rotation or shear out of the axes and positive x and y scale, so
  // the bounds below match the rectangle exactly.
  world_.axisAligned = m[0][1] == 0.f && m[0][2] == 0.f && m[1][0] == 0.f && m[1][2] == 0.f && m[0][0] > 0.f &&
                       m[1][1] > 0.f;
  glm::vec2 lo(world_.corners[0]), hi(world_.corners[0]);
  for (const glm::vec3& c : world_.corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  world_.screenMin = lo;
  world_.screenMax = hi;
  worldValid_ = true;
  return world_;
}

const std::array<glm::vec3, 4>& RectTransform::GetWorldCorners() const { return Cache().corners; }

glm::vec2 RectTransform::screenPosition() const { return glm::vec2(position()); }

void RectTransform::SetScreenPosition(glm::vec2 pixels) { SetPosition({pixels.x, pixels.y, position().z}); }

glm::vec2 RectTransform::screenCenter() const {
  const auto& c = Cache().corners;
  return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 pixels) const {
  const WorldCache& c = Cache();
  // The screen ray looks along +Z through the pixel; meet it with the rectangle's plane.
  const glm::vec3 normal = rotation() * glm::vec3(0.f, 0.f, 1.f);
  // A rectangle seen edge-on has no single meeting point with the ray, and the division below
  // would blow up.
  if (std::abs(normal.z) < 1e-6f) return std::nullopt;
  const glm::vec3 origin(pixels.x, pixels.y, 0.f);
  // Solves for the depth at which the ray meets the plane: an unrotated rectangle at z = 5 gives t
  // = 5.
  const float t = glm::dot(normal, position() - origin) / normal.z;
  const glm::vec4 local = c.worldToLocal * glm::vec4(origin.x, origin.y, t, 1.f);
  return glm::vec2(local);
}

bool RectTransform::ContainsScreenPointSlow(glm::vec2 p) const {
  const WorldCache& c = Cache();
  // For an aligned rectangle the screen bounds decide without a ray, with the maximum edges
  // exclusive as in Rect::Contains.
  if (c.axisAligned) return p.x >= c.screenMin.x && p.x < c.screenMax.x && p.y >= c.screenMin.y && p.y < c.screenMax.y;
  const auto local = ScreenToLocal(p);
  return local && rect().Contains(*local);
}

// Writes by name use the same setters as code, so they also update the cached rectangle and notify
// the children.
void RectTransform::RegisterType() {
  Register<RectTransform>()
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);
}

}  // namespace engine
