/*
 * Reads the stored difficulty each time the component is enabled and switches the listed objects
 * off for levels 0 and 1. With no stored value the default 0 applies, so they go off then as well.
 */
#include "game/modes/baby_mode_manager.h"

#include "engine/core/type_builder.h"
#include "engine/store/store_system.h"
#include "game/data/stored_keys.h"

namespace vesk {

void BabyModeManager::RegisterType() {
  engine::Register<BabyModeManager>()
      .Field("nonBabyModeObjects", &BabyModeManager::nonBabyModeObjects)
      .Method("SetNonBabyModeObjStatus", &BabyModeManager::SetNonBabyModeObjStatus);
}

void BabyModeManager::OnEnable() {
  SetNonBabyModeObjStatus(engine::StoreSystem::Current().GetInt(StoredKeys::kDifficultyLevel, 0));
}

void BabyModeManager::SetNonBabyModeObjStatus(int level) {
  if (level > 1) return;
  for (const auto& o : nonBabyModeObjects)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
}

}  // namespace vesk
