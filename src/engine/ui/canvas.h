#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the screen: its rectangle is the
// screen divided by the scale factor, and world units inside it are screen pixels (origin
// bottom-left). With ScaleWithScreenSize the factor follows the screen against a reference
// resolution: log2-space blend of the width ratio (match 0) and the height ratio (match 1).
// World-space canvases keep their own transform; pointers reach them through a camera (the
// canvas's worldCamera, else the main camera), along the ray from it through the pointer.
#include "engine/render/camera.h"
#include "engine/ui/ui_behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
void RegisterRenderMode();

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
void RegisterCanvasScaleMode();

class Canvas : public UiBehaviour {
  VESK_TYPE(Canvas, UiBehaviour)
  static void RegisterType();

  [[nodiscard]] RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  // Higher draws on top of (and is hit before) lower; ties keep the order canvases were enabled.
  [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  [[nodiscard]] CanvasScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode m);
  // ConstantPixelSize: the factor itself. [Limit: > 0] Refused (logged) otherwise.
  [[nodiscard]] float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);
  // Pixels. [Limit: > 0 on both sides] Refused (logged) otherwise.
  [[nodiscard]] glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 pixels);
  // [0, 1], clamped: 0 follows the width, 1 the height.
  [[nodiscard]] float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // The factor in use now (after the last placement).
  [[nodiscard]] float appliedScale() const { return applied_; }

  // The camera that presses on a world-space canvas come through; empty: the main camera.
  Ref<Camera> worldCamera;
  // worldCamera, else the main camera of its world; null when there is neither.
  [[nodiscard]] Camera* eventCamera() const;
  // Blend of the two ratios in log2 space; 1 for degenerate sizes.
  [[nodiscard]] static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

  // No canvas above it.
  [[nodiscard]] bool isRootCanvas() const;
  // Fits a root overlay canvas to Screen::width()/height(); cheap when nothing changed.
  void UpdatePlacement();
  // Enabled graphics of active objects in drawing order (what the renderer walks), walked now.
  void CollectGraphics(std::vector<Graphic*>& out) const;
  // The same list, kept: rebuilt after any graphic is enabled or disabled or a UI object changes
  // parent, and after each frame's layout phase (which also catches sibling reordering).
  [[nodiscard]] const std::vector<Graphic*>& graphics() const;
  // The subset with raycastTarget set, in the same order (what pointers test).
  [[nodiscard]] const std::vector<Graphic*>& raycastTargets() const;
  // Their rectangles, index for index: the hit test reads only these until one contains the point.
  [[nodiscard]] const std::vector<const RectTransform*>& raycastTargetRects() const;
  // Graphics may have changed (the walk of the tree's rectangles is kept unless the hierarchy
  // changed too).
  void InvalidateGraphics() { graphicsValid_ = false; }
  // Something changed that may reorder or change any canvas's graphics.
  static void NoteStructureChanged() { ++structureVersion_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.f;
  glm::vec2 referenceResolution_{800.f, 600.f};
  float match_ = 0.f;
  float applied_ = 1.f;
  glm::vec2 placedScreen_{-1.f};
  bool placementStale_ = true;
  void Rebuild() const;
  mutable std::vector<Graphic*> graphics_;
  mutable std::vector<Graphic*> targets_;
  mutable std::vector<const RectTransform*> targetRects_;
  mutable std::vector<const RectTransform*> rects_;  // the tree's rectangles in pre-order
  mutable std::uint64_t rectsSeen_ = 0;               // World::hierarchyVersion() at that walk
  mutable bool rectsValid_ = false;
  mutable std::uint64_t graphicsVersion_ = 0;
  mutable std::uint64_t hierarchySeen_ = 0;  // World::hierarchyVersion() at the last rebuild
  mutable bool graphicsValid_ = false;
  static inline std::uint64_t structureVersion_ = 1;
};

}  // namespace engine
