#pragma once
// SDL scancodes onto the engine's keys (layout-independent, as games bind WASD).
#include "engine/input/key.h"

#include <SDL.h>

namespace engine {

[[nodiscard]] Key KeyFromScancode(SDL_Scancode code);
// Gamepad buttons as the keys a keyboard player would press (A jumps, B backs out...).
[[nodiscard]] Key KeyFromGamepadButton(Uint8 button);

}  // namespace engine
