#pragma once

namespace engine {

// Registers audio clips, sources and listeners. Idempotent.
void RegisterAudioTypes();

}  // namespace engine
