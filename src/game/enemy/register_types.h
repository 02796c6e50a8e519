#pragma once

namespace vesk {

// Registers the clown and its animation-state behaviour (with the types they stand on).
// Idempotent.
void RegisterGameEnemyTypes();

}  // namespace vesk
