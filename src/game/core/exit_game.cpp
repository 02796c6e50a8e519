#include "game/core/exit_game.h"

#include "engine/app/application.h"

namespace ZENKTOOLS::Utils::MiniComponents {

void ExitGame::Exit() { engine::Application::Quit(); }

}  // namespace ZENKTOOLS::Utils::MiniComponents
