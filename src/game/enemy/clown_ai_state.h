#pragma once
// What the clown is doing. The clown keeps no variable of it: it follows from its flags.

namespace vesk {

enum class ClownAIState {
  Idle = 0,   // patrolling its waypoints
  Chase = 1,  // running after the player
  Reach = 2,  // the player is caught; nothing is decided until a revive
};
void RegisterClownAIState();

}  // namespace vesk
