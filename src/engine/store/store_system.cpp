/*
 * Picks the store for the caller: the current world's if there is one, else a shared in-memory
 * fallback.
 */
#include "engine/store/store_system.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

SettingsStore& StoreSystem::Current() {
  if (World* w = World::Current())
    if (auto* s = w->GetSystem<StoreSystem>()) return s->store();
  static SettingsStore fallback = SettingsStore::InMemory();
  return fallback;
}

}  // namespace engine
