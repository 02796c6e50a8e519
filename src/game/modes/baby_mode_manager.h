#pragma once
// Removes the objects that exist only outside the baby difficulties (0 and 1) when enabled.
// It never brings anything back: the scene's next load does.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

#include <vector>

namespace vesk {

class BabyModeManager : public engine::Behaviour {
  VESK_TYPE(BabyModeManager, engine::Behaviour)

  static void RegisterType();

  std::vector<engine::Ref<engine::GameObject>> nonBabyModeObjects;

  // Deactivates every listed object when `level` is 1 or less.
  void SetNonBabyModeObjStatus(int level);

  void OnEnable() override;
};

}  // namespace vesk
