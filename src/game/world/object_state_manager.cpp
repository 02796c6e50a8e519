/*
 * Saves a flag as the record's boolean and applies it to the object on restore.
 */
#include "game/world/object_state_manager.h"

#include "engine/core/type_builder.h"

namespace vesk {

void ObjectStateManager::RegisterType() {
  engine::Register<ObjectStateManager>()
      .Field("shouldBeEnabled", &ObjectStateManager::shouldBeEnabled)
      .Method("HasPlayed", &ObjectStateManager::HasPlayed)
      .Method("Enable", &ObjectStateManager::Enable);
}

// The flag is saved, not the live state: an object still showing after HasPlayed is stored as
// false.
fpkit::SaveRecord ObjectStateManager::CaptureState() const { return {name(), 0, 0.f, shouldBeEnabled}; }

void ObjectStateManager::RestoreState(const fpkit::SaveRecord& record) {
  shouldBeEnabled = record.boolValue;
  gameObject().SetActive(shouldBeEnabled);
}

}  // namespace vesk
