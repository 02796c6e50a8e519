/*
 * Forwards to each navigation type's own registration function in a fixed sequence, starting with
 * the build settings, and keeps no state itself.
 */
#include "engine/nav/register_types.h"

#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

void RegisterNavTypes() {
  RegisterNavMeshBuildSettings();
  NavMeshSource::RegisterType();
  NavArea::RegisterType();
  NavMeshSurface::RegisterType();
  NavMeshAgent::RegisterType();
}

}  // namespace engine
