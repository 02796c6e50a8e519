#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's rectangle by anchors
// (fractions of the parent's size, 0..1 from its bottom-left), a pivot (fraction of its own size)
// and an anchored position; its size is the anchors' span plus sizeDelta. Local rotation and scale
// are the Transform's. Units are the parent's local units: for a screen-space overlay canvas and
// everything in it, world units are screen pixels, origin bottom-left, +Y up.
#include "engine/core/transform.h"
#include "engine/ui/rect.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Graphic;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
  VESK_TYPE(RectTransform, Transform)
  static void RegisterType();

  RectTransform() { isRect_ = true; }

  [[nodiscard]] glm::vec2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] glm::vec2 anchorMax() const { return anchorMax_; }
  [[nodiscard]] glm::vec2 pivot() const { return pivot_; }
  [[nodiscard]] glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Pivot relative to the anchors' reference point, in parent units.
  [[nodiscard]] glm::vec2 anchoredPosition() const;
  // Edges relative to the anchors: bottom-left and top-right.
  [[nodiscard]] glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  [[nodiscard]] glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_); }

  // Changing anchors or pivot keeps anchoredPosition and sizeDelta (the rectangle moves).
  void SetAnchorMin(glm::vec2 a);
  void SetAnchorMax(glm::vec2 a);
  void SetPivot(glm::vec2 p);
  void SetSizeDelta(glm::vec2 s);
  void SetAnchoredPosition(glm::vec2 p);
  void SetOffsetMin(glm::vec2 o);
  void SetOffsetMax(glm::vec2 o);
  // Sizes the rectangle along one axis to `size` (units) whatever the anchors' span.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // One axis at once (what layouts call): anchors on that axis, size delta and anchored position.
  void SetAxis(RectAxis axis, float anchorMin, float anchorMax, float sizeDelta, float anchoredPosition);

  // In local units, the pivot at the origin.
  [[nodiscard]] const Rect& rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] const std::array<glm::vec3, 4>& GetWorldCorners() const;

  // ---- screen space (overlay canvases, where world units are pixels)
  [[nodiscard]] glm::vec2 screenPosition() const;  // the pivot, pixels
  // Moves the pivot to a screen point, keeping depth.
  void SetScreenPosition(glm::vec2 pixels);
  // The screen point on this rectangle's plane in local units; empty when the plane is edge-on.
  [[nodiscard]] std::optional<glm::vec2> ScreenToLocal(glm::vec2 pixels) const;
  [[nodiscard]] bool ContainsScreenPoint(glm::vec2 pixels) const {
    // The hit test's hot path: a valid, unrotated rectangle is a box test.
    if (worldValid_ && world_.axisAligned)
      return pixels.x >= world_.screenMin.x && pixels.x < world_.screenMax.x && pixels.y >= world_.screenMin.y &&
             pixels.y < world_.screenMax.y;
    return ContainsScreenPointSlow(pixels);
  }
  // Centre of the rectangle on screen, pixels.
  [[nodiscard]] glm::vec2 screenCenter() const;

  // Whether a transform is a rectangle.
  [[nodiscard]] static bool Is(const Transform& t) { return t.isRect(); }

  // The enabled graphic on this object, if any (kept by Graphic itself).
  [[nodiscard]] Graphic* graphic() const { return graphic_; }
  // Whether that graphic is a raycast target.
  [[nodiscard]] bool graphicIsTarget() const { return graphicIsTarget_; }

 protected:
  void OnTransformDirty() override;

 private:
  friend class Graphic;

  struct WorldCache {
    // First, beside worldValid_: what the hit test reads.
    glm::vec2 screenMin{0.f}, screenMax{0.f};
    bool axisAligned = false;  // facing the screen unrotated: containment is a box test
    std::array<glm::vec3, 4> corners;
    glm::mat4 worldToLocal{1.f};
  };

  [[nodiscard]] RectTransform* parentRect() const;
  // Lazy recomputes (after a reparent) leave the children to recompute lazily too.
  void InvalidateChildRects() const;
  [[nodiscard]] Rect ParentRectOrEmpty() const;
  [[nodiscard]] glm::vec2 AnchorReference(const Rect& parent) const;
  [[nodiscard]] Rect ComputeRect(const Rect& parent) const;
  void EnsureRect() const;
  const WorldCache& Cache() const;
  [[nodiscard]] bool ContainsScreenPointSlow(glm::vec2 pixels) const;
  void Commit(const Rect& before, glm::vec2 anchored);
  void ParentRectChanged(const Rect& oldParent, const Rect& newParent);
  void RectChanged(const Rect& before);

  // First: the canvas's rebuild of its graphics reads only these of each rectangle.
  Graphic* graphic_ = nullptr;
  bool graphicIsTarget_ = false;  // graphic_'s raycastTarget, kept by Graphic
  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.f};
  mutable Rect rect_;
  mutable const GameObject* rectParent_ = nullptr;  // the parent object rect_ was computed under
  mutable std::uint32_t revision_ = 1;               // bumped whenever rect_ changes
  mutable bool rectValid_ = false;
  mutable bool worldValid_ = false;
  mutable WorldCache world_;
};

}  // namespace engine
