#pragma once
namespace vesk {
// Registers the game-flow components (scene managers, scene front-ends, game start) with the meta
// registry, and the engine and kit types they stand on. Idempotent.
void RegisterGameCoreTypes();
}  // namespace vesk
