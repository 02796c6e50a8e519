#pragma once
// Shows or hides a keypad's on-screen panel and hands control between the panel and the player.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vesk {

class KeyPad : public engine::Behaviour {
  VESK_TYPE(KeyPad, engine::Behaviour)

  engine::Ref<engine::GameObject> KeyPadUI;

  // Open (true): the panel shows, the touch controls hide and the player is disabled; closing
  // does the reverse.
  void ShowKeypadUI(bool active);

  static void RegisterType();
};

}  // namespace vesk
