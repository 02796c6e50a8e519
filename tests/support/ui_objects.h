#pragma once
// Building UI objects in tests: an object with a rectangle, placed in pixels or stretched over its
// parent. Header-only, so only tests that link the UI library include it.
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

#include <memory>
#include <string>

namespace testing_support {

inline engine::GameObject& MakeUiObject(engine::World& world, std::string name, engine::GameObject* parent) {
  return world.CreateGameObject(std::move(name), parent, std::make_unique<engine::RectTransform>());
}

inline engine::RectTransform& RectOf(engine::GameObject& o) {
  return static_cast<engine::RectTransform&>(o.transform());
}

// Bottom-left corner at `min`, sized `size` [pixels inside an overlay canvas at scale 1].
inline engine::RectTransform& PlaceAtPixels(engine::GameObject& o, glm::vec2 min, glm::vec2 size) {
  auto& rt = RectOf(o);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({0, 0});
  rt.SetPivot({0, 0});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(min);
  return rt;
}

// Covers the whole of its parent.
inline engine::RectTransform& StretchOverParent(engine::GameObject& o) {
  auto& rt = RectOf(o);
  rt.SetAnchorMin({0, 0});
  rt.SetAnchorMax({1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  return rt;
}

}  // namespace testing_support
