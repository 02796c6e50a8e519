#pragma once

namespace vesk {

// Registers the world's interaction, puzzle and helper components. Idempotent.
void RegisterGameWorldTypes();

}  // namespace vesk
