#pragma once
// Advances every live Animator once per frame (phase 7). Animators add themselves when enabled.
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  // The world's system, added on first use.
  static AnimatorSystem& For(World& world);

  // Above the engine's other systems: these are added on first use, maybe while another system's
  // phase runs, and only a system added after the running one leaves that loop intact.
  [[nodiscard]] int order() const override { return 2010; }
  void Advance(World& world) override;
  void Add(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
