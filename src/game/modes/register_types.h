#pragma once

namespace vesk {

// Registers the difficulty picker, baby-mode stripping, the day display, the secret countdown
// and the revive and failed panels (with the types they stand on). Idempotent.
void RegisterGameModesTypes();

}  // namespace vesk
