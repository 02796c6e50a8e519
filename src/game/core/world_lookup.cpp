/*
 * Finds the scene switching among the current world's systems, and tells whether an object will be
 * active by reading flags up its parent chain, without asking the engine if it is active already.
 */
#include "game/core/world_lookup.h"

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"

namespace vesk {

engine::SceneManager& WorldLookup::Scenes() {
  engine::World* world = engine::World::Current();
  engine::SceneManager* scenes = world ? world->GetSystem<engine::SceneManager>() : nullptr;
  if (!scenes) engine::ThrowMissingReference("SceneManager");
  return *scenes;
}

bool WorldLookup::WillBeActive(const engine::GameObject& object) {
  if (object.isDestroyed() || !object.scene().isLive()) return false;
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    if (!o->activeSelf()) return false;
  }
  return true;
}

}  // namespace vesk
