#pragma once

namespace vesk {

// Registers the player guidance types (quests, hints, path lines) and what they stand on. Idempotent.
void RegisterGameGuidanceTypes();

}  // namespace vesk
