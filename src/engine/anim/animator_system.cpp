/*
 * Keeps one list of enabled animators per world and advances it each frame, dropping dead or
 * disabled entries first.
 */
#include "engine/anim/animator_system.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

AnimatorSystem& AnimatorSystem::For(World& world) {
  if (auto* s = world.GetSystem<AnimatorSystem>()) return *s;
  return world.AddSystem<AnimatorSystem>();
}

// The duplicate check keeps an animator that is enabled again before the next sweep from advancing
// twice a frame.
void AnimatorSystem::Add(Animator& animator) {
  Ref<Animator> ref(animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimatorSystem::Advance(World& world) {
  const Clock& clock = world.clock();
  // Disabled ones leave the list; they add themselves again when enabled.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a || !a->isActiveAndEnabled(); });
  // By index: an event may enable another animator.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].get();
    // Checked again because an animator advanced earlier in this loop may have disabled or
    // destroyed this one.
    if (!a || !a->isActiveAndEnabled()) continue;
    float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    // Caught per animator, so one that throws doesn't stop the rest from advancing.
    try {
      a->Advance(dt);
    } catch (...) {
      World::ReportException(*a, "Animator");
    }
  }
}

}  // namespace engine
