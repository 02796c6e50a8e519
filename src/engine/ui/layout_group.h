#pragma once
// Base of the layouts that place their children. Property setters mark the layout dirty only
// when a value really changes; the UI system runs every dirty layout before drawing, in four
// steps over all of them: CalculateLayoutInputHorizontal (children first), then
// CalculateLayoutInputVertical (children first), then SetLayoutHorizontal (parents first), then
// SetLayoutVertical (parents first). Children that are inactive are not laid out.
#include "engine/ui/rect_offset.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_behaviour.h"

#include <vector>

namespace engine {

class LayoutGroup : public UiBehaviour {
  VESK_TYPE(LayoutGroup, UiBehaviour)
  static void RegisterType();

  [[nodiscard]] const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p) { SetProperty(padding_, p); }
  [[nodiscard]] TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { SetProperty(childAlignment_, a); }

  // The children laid out by the last calculation, in sibling order.
  [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // Sizes this layout asks for, per axis (0 horizontal, 1 vertical), in local units; flexible
  // is a weight, not a size.
  [[nodiscard]] float totalMinSize(int axis) const { return min_[axis]; }
  [[nodiscard]] float totalPreferredSize(int axis) const { return preferred_[axis]; }
  [[nodiscard]] float totalFlexibleSize(int axis) const { return flexible_[axis]; }

  // The four layout calls, in the order the pass makes them.
  virtual void CalculateLayoutInputHorizontal();  // collects rectChildren; derived add the sizes
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  [[nodiscard]] bool isDirty() const { return dirty_; }
  // Queues this layout for the next pass.
  void SetDirty();

  void OnEnable() override;
  void OnDisable() override;

  // Whether the active children differ from rectChildren (the UI system checks each frame).
  [[nodiscard]] bool ChildrenChanged() const;

 protected:
  // Assigns and marks dirty only when the value changes.
  template <typename T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Offset of content `requiredSpaceWithoutPadding` long on `axis`, measured from the left or
  // top edge, from the padding and childAlignment.
  [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Anchors `child` to the top-left on `axis` and puts its edge at `pos` from that edge with
  // `size` (local units).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

 private:
  friend class UiSystem;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  float min_[2] = {0.f, 0.f};
  float preferred_[2] = {0.f, 0.f};
  float flexible_[2] = {0.f, 0.f};
  bool dirty_ = true;
  bool queued_ = false;
};

}  // namespace engine
