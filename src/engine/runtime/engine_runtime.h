#pragma once
// Puts the whole engine together for a world: every facility's types in the registry and every
// system a game world needs (assets, scene switching, input and UI, physics, navigation, the
// settings store). The executable and end-to-end tests set worlds up the same way.
#include "engine/scene/load_error.h"

#include <filesystem>

namespace engine {

class SceneManager;
class SettingsStore;
class World;

struct RuntimeOptions {
  std::filesystem::path assetRoot;          // folder holding build.yaml; empty: the default root
  std::filesystem::path navigationCache;    // baked navigation meshes; empty: no disk cache
  SettingsStore* store = nullptr;           // null: the world gets no store of its own
};

class EngineRuntime {
 public:
  // Registers every engine type with the meta registry. Idempotent.
  static void RegisterTypes();
  // Adds the engine systems to `world` and returns its scene manager, whose build list comes
  // from `<assetRoot>/build.yaml` (empty when the file is missing or bad; `listErrors` says why).
  static SceneManager& Install(World& world, const RuntimeOptions& options, LoadErrors& listErrors);
};

}  // namespace engine
