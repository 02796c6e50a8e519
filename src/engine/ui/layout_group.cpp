/*
 * Collects the rectangle children of a layout, tracks whether it needs another pass, and offers
 * derived layouts the arithmetic for aligning and placing content. Dirty layouts are queued with
 * the UI system, which enabling and disabling also register with and leave.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

RectTransform* AsRect(const GameObject& o) {
  Transform& t = o.transform();
  return t.GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(&t) : nullptr;
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (const auto& child : gameObject().children())
    if (child->activeInHierarchy() && !child->isDestroyed())
      if (RectTransform* rt = AsRect(*child)) rectChildren_.push_back(rt);
}

// Applies the same filters as the collection and compares position by position, so a reordering
// counts as a change. The final test catches removals at the end: three collected and two found
// gives 2 != 3.
bool LayoutGroup::ChildrenChanged() const {
  std::size_t i = 0;
  for (const auto& child : gameObject().children()) {
    if (!child->activeInHierarchy() || child->isDestroyed()) continue;
    RectTransform* rt = AsRect(*child);
    if (!rt) continue;
    if (i >= rectChildren_.size() || rectChildren_[i] != rt) return true;
    ++i;
  }
  return i != rectChildren_.size();
}

// The dirty flag is set even when nothing is queued; a disabled layout is queued later by
// OnEnable. queued_ prevents a second entry.
void LayoutGroup::SetDirty() {
  dirty_ = true;
  if (queued_ || !isActiveAndEnabled()) return;
  if (auto* ui = world().GetSystem<UiSystem>()) {
    ui->QueueLayout(*this);
    queued_ = true;
  }
}

void LayoutGroup::OnEnable() {
  if (auto* ui = world().GetSystem<UiSystem>()) ui->AddLayout(*this);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveLayout(*this);
  // Cleared so that SetDirty can queue the layout again on the next enable.
  queued_ = false;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  min_[axis] = totalMin;
  preferred_[axis] = totalPreferred;
  flexible_[axis] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const RectTransform* rt = rectTransform();
  const float available = rt ? rt->rect().size()[axis] : 0.f;
  // With 400 available, content of 340 and padding of 10 on both sides, 40 is left over; an
  // alignment factor of 0.5 starts the content at 10 + 20 = 30. Oversized content makes the
  // surplus negative.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(childAlignment_, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Horizontal positions grow rightwards from the left edge, vertical ones downwards from the top.
  const float anchor = axis == 0 ? 0.f : 1.f;
  const float pivot = child.pivot()[axis];
  // Converts an edge position to the pivot's: pos 20, size 100 and pivot 0.5 give 70 horizontally
  // and -70 vertically, where up is positive.
  const float anchored = axis == 0 ? pos + size * pivot : -pos - size * (1.f - pivot);
  child.SetAxis(static_cast<RectAxis>(axis), anchor, anchor, size, anchored);
}

void LayoutGroup::RegisterType() {
  Register<LayoutGroup>()
      .Field("padding", &LayoutGroup::padding_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Method("SetDirty", &LayoutGroup::SetDirty);
}

}  // namespace engine
