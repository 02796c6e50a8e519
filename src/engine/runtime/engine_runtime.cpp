/*
 * Registers the types of each engine area and equips a world with its systems. RegisterTypes just
 * forwards to the areas' own functions, while Install works on one world: it settles the asset
 * root, reads the build list from it and hands that list to the scene manager it returns.
 */
#include "engine/runtime/engine_runtime.h"

#include "engine/anim/register_types.h"
#include "engine/audio/register_types.h"
#include "engine/core/register_types.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"
#include "engine/nav/register_types.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register_types.h"
#include "engine/render/register_types.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/build_list.h"
#include "engine/scene/register_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store_system.h"
#include "engine/ui/register_types.h"
#include "engine/ui/ui_system.h"

namespace engine {

void EngineRuntime::RegisterTypes() {
  RegisterCoreTypes();
  RegisterSceneTypes();
  RegisterUiTypes();  // and the input types
  RegisterPhysicsTypes();
  RegisterNavTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
}

SceneManager& EngineRuntime::Install(World& world, const RuntimeOptions& options, LoadErrors& listErrors) {
  const std::filesystem::path root = options.assetRoot.empty() ? AssetDatabase::DefaultRoot() : options.assetRoot;
  world.AddSystem<AssetDatabase>(root);
  BuildList list;
  // The list is replaced when loading fails, so entries read before the error cannot reach the
  // scene manager; the reasons remain in listErrors.
  if (!BuildList::Load(root / "build.yaml", list, listErrors)) list = BuildList();
  auto& scenes = world.AddSystem<SceneManager>(world, list);
  UiSystem::Install(world);
  (void)PhysicsSystem::Of(world);
  world.AddSystem<NavigationSystem>(options.navigationCache);
  if (options.store) world.AddSystem<StoreSystem>(*options.store);
  return scenes;
}

}  // namespace engine
