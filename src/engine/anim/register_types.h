#pragma once

namespace engine {

// Registers animators, controllers, clips, state behaviours and cutscenes. Idempotent.
void RegisterAnimTypes();

}  // namespace engine
