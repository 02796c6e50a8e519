#pragma once
// Writes a keypad's current code onto a world-space text: the clue the player finds.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/world_text.h"

namespace vesk {

class KeyPadController;

class ValidCodeProjector : public engine::Behaviour {
  VESK_TYPE(ValidCodeProjector, engine::Behaviour)

  engine::Ref<engine::WorldText> textMesh;
  engine::Ref<KeyPadController> keyPadController;

  void UpdateUI();

  void OnEnable() override;

  static void RegisterType();
};

}  // namespace vesk
