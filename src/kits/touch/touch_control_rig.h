#pragma once
// The on-screen controls as one input source: move axes, look delta, interact and menu presses.
// Touch widgets and desktop keys and mouse map onto the same values (WASD or arrows to move, the
// mouse to look while the pointer is locked, E to interact, Escape for the menu). Scenes place
// the rig's object two levels below the controls' root, so the game can hide the whole set.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace touch {

class Joystick;
class LookPad;
class TouchButton;

class TouchControlRig : public engine::Behaviour {
  VESK_TYPE(TouchControlRig, engine::Behaviour)
  static void RegisterType();

  engine::Ref<Joystick> moveStick;
  engine::Ref<LookPad> lookPad;
  engine::Ref<TouchButton> interactButton;
  engine::Ref<TouchButton> menuButton;
  bool keyboardAndMouse = true;
  // Scale of mouse pixels against look-pad pixels [>= 0].
  float mouseLookScale = 1.f;

  // The first live rig of the world; null when there is none.
  [[nodiscard]] static TouchControlRig* Find(engine::World& world);

  // Each axis in [-1, 1]; exactly 0 with no input.
  [[nodiscard]] glm::vec2 MoveAxes() const;
  // Pixels this frame (x right, y up).
  [[nodiscard]] glm::vec2 LookDelta() const;
  [[nodiscard]] bool InteractPressed() const;
  [[nodiscard]] bool MenuPressed() const;
  // The parent of the rig object's parent: the root the game hides and shows. Null when the
  // rig is not that deep.
  [[nodiscard]] engine::GameObject* controlsRoot() const;
};

}  // namespace touch
