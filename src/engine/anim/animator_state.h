#pragma once
// A state of a controller: the clip it plays, how fast, whether it loops, and the state
// behaviour types (registered StateMachineBehaviour subclasses) made for each animator.
#include "engine/anim/animation_clip.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
  VESK_RECORD(AnimatorState)

  std::string name;
  Ref<AnimationClip> clip;  // optional: a state without a clip lasts one second
  float speed = 1;
  bool loop = false;
  std::vector<std::string> behaviours;
};

void RegisterAnimatorState();

}  // namespace engine
