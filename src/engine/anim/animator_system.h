#pragma once
// Advances every live Animator once per frame (phase 7). Animators add themselves when enabled.
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  // The world's system, added on first use.
  static AnimatorSystem& For(World& world);

  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Animators); }
  void Advance(World& world) override;
  void Add(Animator& animator);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
