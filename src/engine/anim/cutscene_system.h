#pragma once
// Advances every playing CutscenePlayer once per frame (phase 7, before animators so that
// their cues take effect in the same frame).
#include "engine/core/ref.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class CutscenePlayer;

class CutsceneSystem : public WorldSystem {
 public:
  // The world's system, added on first use.
  static CutsceneSystem& For(World& world);

  // Above the engine's other systems: these are added on first use, maybe while another system's
  // phase runs, and only a system added after the running one leaves that loop intact.
  [[nodiscard]] int order() const override { return 2000; }
  void Advance(World& world) override;
  void Add(CutscenePlayer& player);

 private:
  std::vector<Ref<CutscenePlayer>> players_;
};

}  // namespace engine
