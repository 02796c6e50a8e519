#pragma once
// One finger on the screen during this frame. Positions are screen pixels, origin bottom-left,
// +Y up (the window layer flips the platform's top-left origin).
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
void RegisterTouchPhase();

struct Touch {
  int fingerId = 0;                 // stable while the finger stays down; reused afterwards
  glm::vec2 position{0.f};          // pixels
  glm::vec2 deltaPosition{0.f};     // pixels moved this frame
  glm::vec2 startPosition{0.f};     // pixels, where the finger came down
  TouchPhase phase = TouchPhase::Began;
  // Began and ended within one frame (a scripted tap): phase reads Ended, this stays true.
  bool beganThisFrame = false;
};

}  // namespace engine
