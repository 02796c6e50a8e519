#pragma once
// The UI's part of the frame's layout phase: fits screen-space canvases to the screen, then runs
// the layout pass over every dirty layout group. Keeps the enabled canvases in drawing order for
// the event system and the renderer.
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class Canvas;
class LayoutGroup;

class UiSystem : public WorldSystem {
 public:
  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::UiLayout); }
  void Layout(World& world) override;

  // Adds whichever of the input system, the event system and this system the world lacks, and
  // picks up canvases and layouts that already exist.
  static UiSystem& Install(World& world);

  // Enabled canvases, lowest sortingOrder first (ties: enable order): drawing order.
  [[nodiscard]] const std::vector<Canvas*>& canvases();

  // Runs the four steps over every queued layout; repeats (a few rounds at most) while a step
  // dirties further layouts, such as a child resized by its parent's layout.
  void RunLayoutPass();
  [[nodiscard]] std::size_t queuedLayouts() const { return queued_.size(); }

  // Called by the components themselves.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void CanvasOrderChanged() { sorted_ = false; }
  void AddLayout(LayoutGroup& layout);
  void RemoveLayout(LayoutGroup& layout);
  void QueueLayout(LayoutGroup& layout);

  static constexpr int kMaxLayoutRounds = 4;

 private:
  std::vector<Ref<Canvas>> canvasRefs_;
  std::vector<Canvas*> canvases_;
  bool sorted_ = false;
  std::vector<Ref<LayoutGroup>> layouts_;
  std::vector<Ref<LayoutGroup>> queued_;
  std::vector<LayoutGroup*> batch_;
};

}  // namespace engine
