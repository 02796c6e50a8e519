#pragma once
// The scene's navigation mesh settings. When a scene holding one is activated, the world's
// navigation system bakes (or loads from cache) a mesh from every navigation source.
#include "engine/core/component.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace engine {

class NavMeshSurface : public Component {
  VESK_TYPE(NavMeshSurface, Component)
  static void RegisterType();

  NavMeshBuildSettings settings;
  bool buildOnLoad = true;

  // Bakes now; false (logged) when nothing walkable was found or the bake failed.
  bool BuildNavMesh();
};

}  // namespace engine
