#pragma once
// Advances every playing CutscenePlayer once per frame (phase 7, before animators so that
// their cues take effect in the same frame).
#include "engine/core/ref.h"
#include "engine/core/system_order.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class CutscenePlayer;

class CutsceneSystem : public WorldSystem {
 public:
  // The world's system, added on first use.
  static CutsceneSystem& For(World& world);

  [[nodiscard]] int order() const override { return OrderOf(SystemSlot::Cutscenes); }
  void Advance(World& world) override;
  void Add(CutscenePlayer& player);

 private:
  std::vector<Ref<CutscenePlayer>> players_;
};

}  // namespace engine
