#pragma once
// Quits the application from a button.
#include "engine/core/behaviour.h"

namespace ZENKTOOLS::Utils::MiniComponents {

class ExitGame : public engine::Behaviour {
  VESK_TYPE(ExitGame, engine::Behaviour)
  static void RegisterType();

  // The main loop stops after the current frame.
  void Exit();
};

}  // namespace ZENKTOOLS::Utils::MiniComponents
