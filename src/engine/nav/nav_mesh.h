#pragma once
// Static navigation queries for game code on the current world's mesh, and the named areas.
// Areas are indices [0, 15]; an area mask has bit `area` set for each area a query may cross.
// Built-in areas: 0 "Walkable", 1 "Not Walkable" (never part of the mesh), 2 "Jump".
#include "engine/nav/nav_mesh_hit.h"
#include "engine/nav/nav_mesh_path.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class NavMesh {
 public:
  static constexpr int kAllAreas = -1;  // an area mask with every area's bit set
  static constexpr int kAreaCount = 16;
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;
  static constexpr int kNoArea = -1;  // what GetAreaFromName gives for an unknown name

  // Finds the cheapest route over the current world's mesh (Detour's A* on polygons, then the
  // corners of the straightened route).
  //  start, end  world positions, metres; each is taken to the nearest mesh point within 2 m
  //              sideways and 4 m up or down on an area in the mask
  //  areaMask    bit `area` set for each area the route may cross; kAllAreas for any
  //  path        [out] cleared, then its corners from start to end (at most 256) and status
  // Returns whether the path is not Invalid: false when the world has no mesh or start or end is
  // off it. A route that cannot reach `end` is Partial and ends at the nearest point reached.
  [[nodiscard]] static bool CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path);
  // The nearest mesh point to `point` on an area in the mask.
  //  point        world position, metres
  //  maxDistance  metres [>= 0]; searched in a box of this half-size, then kept only when the
  //               straight distance is within it (negative or NaN: nothing)
  //  areaMask     as for CalculatePath
  // Empty when the world has no mesh or nothing is that close.
  [[nodiscard]] static std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask);

  // The index [0, 15] of a named area, or kNoArea when no area has that name (or it is empty).
  [[nodiscard]] static int GetAreaFromName(std::string_view name);
  // The name of an area [0, 15]; empty when unnamed or out of range.
  [[nodiscard]] static std::string GetAreaName(int area);
  // Names an area [2, 15] with its travel cost per metre [>= 1; lower values read as 1]; refused
  // (false) for the built-in areas, an empty name, or a name another area has.
  [[nodiscard]] static bool DefineArea(int area, std::string name, float cost = 1.f);
  // Travel cost per metre [>= 1] of an area; 1 out of range.
  [[nodiscard]] static float GetAreaCost(int area);
  // [cost >= 1; lower values read as 1]; ignored for an area out of [0, 15]. Taken by the next
  // query.
  static void SetAreaCost(int area, float cost);
};

}  // namespace engine
