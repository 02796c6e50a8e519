#pragma once
// Holds the play mode. Nothing else in the game reads it.
#include "engine/core/behaviour.h"
#include "game/levels/mode_type.h"

namespace ZENKTOOLS::LevelManagement {

class ModeManager : public engine::Behaviour {
  VESK_TYPE(ModeManager, engine::Behaviour)
  static void RegisterType();

  void SetCurrentMode(ModeType modeType) { currentMode = modeType; }
  [[nodiscard]] ModeType CurrentMode() const { return currentMode; }

 protected:
  ModeType currentMode = ModeType::Story;
};

}  // namespace ZENKTOOLS::LevelManagement
