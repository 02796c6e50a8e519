/*
 * Registers the facilities the kit stands on, then its interaction kind and its records, then its
 * components, in one fixed sequence. Callers need just this one call; the lock kit's registration
 * makes it before adding its own type.
 */
#include "kits/fpkit/register_types.h"

#include "engine/audio/register_types.h"
#include "engine/physics/register_types.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/footsteps.h"
#include "kits/fpkit/game_menu.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/inventory_item.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/put_back_place.h"
#include "kits/fpkit/save_game_manager.h"
#include "kits/fpkit/save_record.h"
#include "kits/fpkit/saveable_object.h"
#include "kits/touch/register_types.h"

namespace fpkit {

// A component added to the kit needs its RegisterType call here, because this list is how its
// fields and methods reach the registry.
void RegisterFpkitTypes() {
  touch::RegisterTouchTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAudioTypes();
  RegisterInteractionKind();
  RegisterSaveRecord();
  RegisterInventoryItem();
  InputManager::RegisterType();
  FirstPersonController::RegisterType();
  Footsteps::RegisterType();
  Interactable::RegisterType();
  PutBackPlace::RegisterType();
  InteractionManager::RegisterType();
  Inventory::RegisterType();
  GameMenu::RegisterType();
  SaveableObject::RegisterType();
  SaveGameManager::RegisterType();
  KitCore::RegisterType();
}

}  // namespace fpkit
