#pragma once

namespace engine {

// Names the input enums (keys, buttons, touch phases, cursor lock) for scenes. Idempotent.
void RegisterInputTypes();

}  // namespace engine
