#pragma once
// A pointer press, move or release in the order it happened this frame: what the UI dispatches.
// The mouse's left button is pointer kMousePointerId; each finger is its own pointer (its id).
#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

inline constexpr int kMousePointerId = -1;

struct PointerEvent {
  int pointerId = kMousePointerId;
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.f};  // screen pixels, origin bottom-left
};

}  // namespace engine
