#include "engine/nav/register_types.h"

#include "engine/core/type_builder.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

void RegisterNavTypes() {
  Register<NavMeshBuildSettings>()
      .Field("agentRadius", &NavMeshBuildSettings::agentRadius)
      .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
      .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
      .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
      .Field("cellSize", &NavMeshBuildSettings::cellSize)
      .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
      .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
  Register<NavMeshSource>()
      .Field("area", &NavMeshSource::area)
      .Field("center", &NavMeshSource::center)
      .Field("size", &NavMeshSource::size);
  Register<NavArea>().Field("area", &NavArea::area).Field("center", &NavArea::center).Field("size", &NavArea::size);
  Register<NavMeshSurface>()
      .Field("settings", &NavMeshSurface::settings)
      .Field("buildOnLoad", &NavMeshSurface::buildOnLoad)
      .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
  Register<NavMeshAgent>()
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
