#pragma once

namespace vesk {

// Registers the mini-game types (doll, panels and timer, runners, camera) and what they stand on.
// Idempotent.
void RegisterGameMinigameTypes();

}  // namespace vesk
