#pragma once
#include <cstdint>

namespace engine {

// Which clock drives an animator or a cutscene: scaled game time, or real time (menus that run
// while the game is paused).
enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };
void RegisterAnimatorUpdateMode();

}  // namespace engine
