#pragma once

namespace vesk {

// Registers the sound bank, its entry record and the trigger sound, and what they stand on.
// Idempotent.
void RegisterGameAudioTypes();

}  // namespace vesk
