#pragma once
// A view onto content larger than its viewport, moved by dragging (clamped: the content never
// leaves a gap inside the viewport). The normalised position is (0, 0) at the content's
// bottom-left and (1, 1) at its top-right; onValueChanged(position) runs whenever it changes.
// The content is expected to be a child of the viewport (the viewport defaults to this object).
#include "engine/core/hook.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Scrollbar;

class ScrollRect : public UiBehaviour, public PointerHandler {
  VESK_TYPE(ScrollRect, UiBehaviour)
  static void RegisterType();

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Hook<glm::vec2> onValueChanged;

  // Each component in [0, 1] while the content is larger than the viewport on that axis.
  [[nodiscard]] glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);  // components clamped to [0, 1]
  [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;  // picks up content resized by layout or code

  [[nodiscard]] bool acceptsPointer() const override { return isActiveAndEnabled(); }
  [[nodiscard]] bool handlesPress() const override { return false; }
  [[nodiscard]] bool handlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  struct Bounds {
    glm::vec2 viewMin{0.f}, viewSize{0.f}, contentMin{0.f}, contentSize{0.f};
  };
  [[nodiscard]] RectTransform* View() const;
  [[nodiscard]] bool ComputeBounds(Bounds& out) const;
  void SetAxis(int axis, float value);
  // Moves the content by `offset` in viewport units.
  void MoveContent(glm::vec2 offset);
  void Changed();
  void SyncScrollbars();

  glm::vec2 last_{-1.f};
  glm::vec2 dragStartLocal_{0.f};
  glm::vec2 contentStartMin_{0.f};  // viewport units, at drag start
  ListenerToken hToken_ = 0, vToken_ = 0;
  Scrollbar* hListened_ = nullptr;
  Scrollbar* vListened_ = nullptr;
  bool syncing_ = false;
};

}  // namespace engine
