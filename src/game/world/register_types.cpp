/*
 * Runs the type registrations for the game world from a single function: first those of the layers
 * below, then one static RegisterType call for each world component. The RegisterType functions
 * bind a class's fields and methods to text names. A new component therefore needs both its header
 * in the include list and a call in this function.
 */
#include "game/world/register_types.h"

#include "engine/core/register_types.h"
#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/scene/register_types.h"
#include "game/core/register_types.h"
#include "game/world/active_state_events.h"
#include "game/world/basement.h"
#include "game/world/bill_board.h"
#include "game/world/candle.h"
#include "game/world/canvas_interact.h"
#include "game/world/common_on_screen_control.h"
#include "game/world/door.h"
#include "game/world/drawer.h"
#include "game/world/enable_disable_relay.h"
#include "game/world/fire_place.h"
#include "game/world/fuse_box.h"
#include "game/world/key_controller.h"
#include "game/world/key_pad.h"
#include "game/world/key_pad_controller.h"
#include "game/world/key_pad_ray.h"
#include "game/world/light_manager.h"
#include "game/world/note.h"
#include "game/world/object_state_manager.h"
#include "game/world/open_door.h"
#include "game/world/police.h"
#include "game/world/portal_camera.h"
#include "game/world/portal_teleporter.h"
#include "game/world/portal_texture_setup.h"
#include "game/world/qelt_dial_pad.h"
#include "game/world/spawner.h"
#include "game/world/spider.h"
#include "game/world/texture_uv_offset.h"
#include "game/world/timed_event.h"
#include "game/world/toggle_event.h"
#include "game/world/trigger_event.h"
#include "game/world/valid_code_projector.h"
#include "game/world/zenk_event.h"
#include "game/world/zenk_event_listener.h"
#include "game/world/zenk_trigger.h"
#include "kits/lockkit/register_types.h"

namespace vesk {

// There is no guard against a second call here: the whole list simply runs again, so being
// idempotent rests on each registration tolerating a repeat.
void RegisterGameWorldTypes() {
  // The layers that world components build on come first: the engine modules, then the lock kit,
  // whose LockActivator is used by QeltDialPad, then the game core.
  engine::RegisterCoreTypes();
  engine::RegisterAnimTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterSceneTypes();
  lockkit::RegisterLockkitTypes();
  RegisterGameCoreTypes();
  using namespace ZENKTOOLS::Gameplay::EventSystem;
  QeltDialPad::RegisterType();
  KeyPadController::RegisterType();
  KeyController::RegisterType();
  KeyPad::RegisterType();
  ValidCodeProjector::RegisterType();
  KeyPadRay::RegisterType();
  CanvasInteract::RegisterType();
  Door::RegisterType();
  Drawer::RegisterType();
  OpenDoor::RegisterType();
  Note::RegisterType();
  Police::RegisterType();
  Spider::RegisterType();
  Candle::RegisterType();
  FirePlace::RegisterType();
  FuseBox::RegisterType();
  ObjectStateManager::RegisterType();
  PortalTeleporter::RegisterType();
  Basement::RegisterType();
  CommonOnScreenControl::RegisterType();
  ZenkEvent::RegisterType();
  ZenkEventListener::RegisterType();
  ZenkTrigger::RegisterType();
  // TimedEvent and ToggleEvent live in ZENKTOOLS::Gameplay::EventSystem, and their short names
  // resolve through the using-directive above. It makes them visible as if declared at global
  // scope, so a vesk class with the same name would be chosen instead, without an ambiguity error.
  TimedEvent::RegisterType();
  ToggleEvent::RegisterType();
  // TriggerEvent belongs to vesk, in spite of its likeness to the two names before it.
  TriggerEvent::RegisterType();
  ActiveStateEvents::RegisterType();
  EnableDisableRelay::RegisterType();
  Spawner::RegisterType();
  PortalCamera::RegisterType();
  PortalTextureSetup::RegisterType();
  BillBoard::RegisterType();
  TextureUVOffset::RegisterType();
  LightManager::RegisterType();
}

}  // namespace vesk
