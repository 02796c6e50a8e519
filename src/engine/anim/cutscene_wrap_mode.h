#pragma once
#include <cstdint>

namespace engine {

// What a cutscene does at its end: hold the last moment (and keep playing), start over, or stop
// (rewinding to the start).
enum class CutsceneWrapMode : std::uint8_t { Hold, Loop, None };
void RegisterCutsceneWrapMode();

}  // namespace engine
