#include "kits/fpkit/register_types.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/physics/register_types.h"
#include "kits/fpkit/first_person_controller.h"
#include "kits/fpkit/game_menu.h"
#include "kits/fpkit/input_manager.h"
#include "kits/fpkit/interactable.h"
#include "kits/fpkit/interaction_manager.h"
#include "kits/fpkit/inventory.h"
#include "kits/fpkit/kit_core.h"
#include "kits/fpkit/put_back_place.h"
#include "kits/fpkit/save_game_manager.h"
#include "kits/fpkit/saveable_object.h"
#include "kits/touch/register_types.h"
#include "kits/touch/touch_control_rig.h"

namespace fpkit {

void RegisterFpkitTypes() {
  touch::RegisterTouchTypes();
  engine::RegisterPhysicsTypes();
  using engine::Register;

  engine::RegisterEnum<InteractionKind>("InteractionKind", {{"Use", InteractionKind::Use},
                                                            {"PickUp", InteractionKind::PickUp},
                                                            {"Examine", InteractionKind::Examine},
                                                            {"Drag", InteractionKind::Drag}});
  Register<SaveRecord>()
      .Field("name", &SaveRecord::name)
      .Field("intValue", &SaveRecord::intValue)
      .Field("floatValue", &SaveRecord::floatValue)
      .Field("boolValue", &SaveRecord::boolValue);
  Register<InventoryItem>()
      .Field("id", &InventoryItem::id)
      .Field("name", &InventoryItem::name)
      .Field("icon", &InventoryItem::icon);

  Register<InputManager>()
      .Field("controls", &InputManager::controls)
      .Field("lookSensitivity", &InputManager::lookSensitivity)
      .Field("degreesPerPixel", &InputManager::degreesPerPixel)
      .Field("lookSmoothing", &InputManager::lookSmoothing)
      .Field("smoothingTime", &InputManager::smoothingTime)
      .Method("SetLookSensitivity", &InputManager::SetLookSensitivity)
      .Method("SetLookSmoothing", &InputManager::SetLookSmoothing);
  Register<FirstPersonController>()
      .Field("walkSpeed", &FirstPersonController::walkSpeed)
      .Field("gravity", &FirstPersonController::gravity)
      .Field("cameraPivot", &FirstPersonController::cameraPivot)
      .Field("minPitch", &FirstPersonController::minPitch)
      .Field("maxPitch", &FirstPersonController::maxPitch)
      .Field("input", &FirstPersonController::input)
      .Method("SetInputEnabled", &FirstPersonController::SetInputEnabled);
  Register<Interactable>()
      .Field("kind", &Interactable::kind)
      .Field("interactionDistance", &Interactable::interactionDistance)
      .Field("item", &Interactable::item)
      .Field("requiredItemId", &Interactable::requiredItemId)
      .Field("consumesItem", &Interactable::consumesItem)
      .Field("onInteract", &Interactable::onInteract)
      .Field("onPickedUp", &Interactable::onPickedUp)
      .Field("onPutBack", &Interactable::onPutBack)
      .Field("onExamine", &Interactable::onExamine)
      .Field("onItemUsed", &Interactable::onItemUsed)
      .Method("Interact", &Interactable::Interact);
  Register<PutBackPlace>()
      .Field("acceptsItemId", &PutBackPlace::acceptsItemId)
      .Field("interactionDistance", &PutBackPlace::interactionDistance)
      .Field("onPutBack", &PutBackPlace::onPutBack)
      .Method("Vacate", &PutBackPlace::Vacate);
  Register<InteractionManager>()
      .Field("rayLength", &InteractionManager::rayLength)
      .Field("layerMask", &InteractionManager::layerMask)
      .Field("rayOrigin", &InteractionManager::rayOrigin)
      .Field("holdDistance", &InteractionManager::holdDistance)
      .Field("lockPointer", &InteractionManager::lockPointer)
      .Field("onInteractAvailableChanged", &InteractionManager::onInteractAvailableChanged)
      .Method("Interact", &InteractionManager::Interact)
      .Method("EnablePlayer", &InteractionManager::EnablePlayer)
      .Method("DisablePlayer", &InteractionManager::DisablePlayer)
      .Method("DropHeldObject", &InteractionManager::DropHeldObject)
      .Method("DestroyHeldObject", &InteractionManager::DestroyHeldObject);
  Register<Inventory>()
      .Field("items", &Inventory::items)
      .Field("onChanged", &Inventory::onChanged)
      .Method("Clear", &Inventory::Clear)
      .Method("Remove", &Inventory::RemoveItem);
  Register<GameMenu>()
      .Field("menuPanel", &GameMenu::menuPanel)
      .Field("toggleWithMenuInput", &GameMenu::toggleWithMenuInput)
      .Field("onPaused", &GameMenu::onPaused)
      .Field("onResumed", &GameMenu::onResumed)
      .Field("onExit", &GameMenu::onExit)
      .Method("Pause", &GameMenu::Pause)
      .Method("Resume", &GameMenu::Resume)
      .Method("Toggle", &GameMenu::Toggle)
      .Method("Exit", &GameMenu::Exit);
  Register<SaveableObject>().Field("saveId", &SaveableObject::saveId);
  Register<SaveGameManager>()
      .Field("fileName", &SaveGameManager::fileName)
      .Field("loadOnStart", &SaveGameManager::loadOnStart)
      .Field("onSaved", &SaveGameManager::onSaved)
      .Field("onLoaded", &SaveGameManager::onLoaded)
      .Method("Save", &SaveGameManager::Save)
      .Method("Load", &SaveGameManager::Load)
      .Method("NewGame", &SaveGameManager::StartNewGame)
      .Method("ChangeSceneWithoutSaving", &SaveGameManager::LoadSceneWithoutSaving);
  Register<KitCore>()
      .Field("startPoint", &KitCore::startPoint)
      .Field("startPointName", &KitCore::startPointName)
      .Field("playerTemplate", &KitCore::playerTemplate)
      .Field("managersTemplate", &KitCore::managersTemplate)
      .Field("keepAcrossLoads", &KitCore::keepAcrossLoads)
      .Field("startUpOnCreate", &KitCore::startUpOnCreate)
      .Method("StartUp", &KitCore::Begin)
      .Method("ShutDown", &KitCore::ShutDown);
}

}  // namespace fpkit
