#pragma once
// How the game's flow finds what it stands on in the current world: the engine's scene switching,
// and the first component of a type in the loaded scenes.
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
class SceneManager;
}

namespace vesk {

class WorldLookup {
 public:
  // The current world's scene switching; throws engine::MissingReference (logged by the engine
  // as one error) when there is no world or it has none.
  [[nodiscard]] static engine::SceneManager& Scenes();

  // The first component of type T on an object of a live scene whose own and ancestors' active
  // flags are all set. Unlike FindObjectOfType this also sees objects of a scene whose activation
  // is still under way, so a component can find its neighbours while the scene is being
  // activated, whatever their order. Null when there is none (or no world).
  template <typename T>
  [[nodiscard]] static T* FirstActive() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (T* c : world->FindObjectsOfType<T>(true)) {
      if (WillBeActive(c->gameObject())) return c;
    }
    return nullptr;
  }

  // The object sits in a live scene and neither it nor any ancestor is switched off.
  [[nodiscard]] static bool WillBeActive(const engine::GameObject& object);
};

}  // namespace vesk
