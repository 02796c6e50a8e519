#pragma once

namespace vesk {

// Registers the world's puzzles, props, event components and helpers (and what they stand on).
// Idempotent.
void RegisterGameWorldTypes();

}  // namespace vesk
