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
  static constexpr int kAllAreas = -1;
  static constexpr int kAreaCount = 16;
  static constexpr int kWalkable = 0;
  static constexpr int kNotWalkable = 1;

  // False (path Invalid) when the world has no mesh or start/end are off it.
  static bool CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path);
  [[nodiscard]] static std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask);

  // The index of a named area, or -1 when no area has that name.
  [[nodiscard]] static int GetAreaFromName(std::string_view name);
  [[nodiscard]] static std::string GetAreaName(int area);
  // Names an area [2, 15] with its travel cost per metre [>= 1]; refused (false) otherwise.
  [[nodiscard]] static bool DefineArea(int area, std::string name, float cost = 1.f);
  [[nodiscard]] static float GetAreaCost(int area);
  static void SetAreaCost(int area, float cost);
};

}  // namespace engine
