#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid. Metres, degrees.
#include "engine/core/type_of.h"

namespace engine {

struct NavMeshBuildSettings {
  VESK_RECORD(NavMeshBuildSettings)

  float agentRadius = 0.5f;   // clearance kept from walls [> 0]
  float agentHeight = 2.f;    // headroom needed [> 0]
  float agentClimb = 0.4f;    // highest step walked up [>= 0]
  float agentSlope = 45.f;    // steepest walkable slope [0, 90)
  float cellSize = 0.f;       // horizontal voxel size; 0 picks a third of the radius
  float cellHeight = 0.1f;    // vertical voxel size [> 0]
  float minRegionArea = 2.f;  // smaller separate patches are dropped, square metres
};

void RegisterNavMeshBuildSettings();

}  // namespace engine
