/*
 * Registers the bake settings by name with the type system; a field added to the struct must be
 * listed here as well before it can be reached through its registered type.
 */
#include "engine/nav/nav_mesh_build_settings.h"

#include "engine/core/type_builder.h"

namespace engine {

void RegisterNavMeshBuildSettings() {
  Register<NavMeshBuildSettings>()
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
}

}  // namespace engine
