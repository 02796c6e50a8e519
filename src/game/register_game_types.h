#pragma once
namespace vesk {
// Registers every type of the game (and of the engine and kits it uses). Idempotent.
void RegisterGameTypes();
}  // namespace vesk
