/*
 * Passes a surface's settings to the navigation system of its world, which builds and holds the
 * mesh.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/nav/navigation_system.h"

namespace engine {

// Of adds a system when the world has none, so this needs no setup.
bool NavMeshSurface::BuildNavMesh() { return NavigationSystem::Of(world()).Build(world(), settings); }

void NavMeshSurface::RegisterType() {
  Register<NavMeshSurface>()
      .Field("settings", &NavMeshSurface::settings)
      .Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}

}  // namespace engine
