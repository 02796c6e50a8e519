#pragma once

namespace vesk {

// Registers the settings components (and the engine and kit types they stand on). Idempotent.
void RegisterGameDataTypes();

}  // namespace vesk
