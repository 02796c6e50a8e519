/*
 * Registers the clown's states with the engine, pairing each name with its value.
 */
#include "game/enemy/clown_ai_state.h"

#include "engine/core/type_builder.h"

namespace vesk {

void RegisterClownAIState() {
  engine::RegisterEnum<ClownAIState>(
      "ClownAIState", {{"Idle", ClownAIState::Idle}, {"Chase", ClownAIState::Chase}, {"Reach", ClownAIState::Reach}});
}

}  // namespace vesk
