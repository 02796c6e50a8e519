/*
 * Passes a bound call on to the application's quit request; registering Exit by name lets scenes
 * bind it.
 */
#include "game/core/exit_game.h"

#include "engine/app/application.h"
#include "engine/core/type_builder.h"

namespace ZENKTOOLS::Utils::MiniComponents {

void ExitGame::Exit() { engine::Application::Quit(); }

void ExitGame::RegisterType() {
  engine::Register<ExitGame>().Method(
      "Exit", &ExitGame::Exit);
}

}  // namespace ZENKTOOLS::Utils::MiniComponents
