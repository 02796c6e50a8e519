#pragma once

namespace vesk {

// Registers the level record and list, the levels, the level managers, the level panels and
// selections (with the engine and kit types they stand on). Idempotent.
void RegisterGameLevelsTypes();

}  // namespace vesk
