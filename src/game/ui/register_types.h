#pragma once

namespace vesk {

// Registers the UI toolkit's widget types (and the engine UI types they stand on). Idempotent.
void RegisterGameUiTypes();

}  // namespace vesk
