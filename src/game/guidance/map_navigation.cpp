/*
 * Calculates two navigation mesh routes between the same points and copies each to its own line.
 * OnCreate must have resolved the area mask before DoUpdate can draw the map line. Both
 * calculations share one path object, so the first result is copied out before the second begins.
 * Lines cleared by HideLine fill again at the next DoUpdate that finds a route.
 */
#include "game/guidance/map_navigation.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/nav/nav_mesh.h"

namespace vesk {

namespace {

// Corners with their height replaced, into `out`, then onto the line (count first).
void Flatten(const engine::NavMeshPath& path, float height, std::vector<glm::vec3>& out, engine::LineRenderer& line) {
  for (glm::vec3 c : path.corners()) out.push_back({c.x, height, c.z});
  line.SetPositionCount(static_cast<int>(out.size()));
  for (std::size_t i = 0; i < out.size(); ++i) line.SetPosition(static_cast<int>(i), out[i]);
}

}  // namespace

void MapNavigation::RegisterType() {
  engine::Register<MapNavigation>()
      .Field("lineRenderer", &MapNavigation::lineRenderer)
      .Field("PathLineRenderer", &MapNavigation::PathLineRenderer)
      .Field("MiniMapOffset", &MapNavigation::MiniMapOffset)
      .Field("PathDrawOffset", &MapNavigation::PathDrawOffset)
      .Method("HideLine", &MapNavigation::HideLine);
}

void MapNavigation::OnCreate() {
  const int area = engine::NavMesh::GetAreaFromName(kAreaName);
  if (area < 0 || area >= 32) {
    // Shifting by -1 is undefined; an empty mask keeps the map line from being drawn at all.
    engine::Log::Error("{}: the navigation mesh has no area named \"{}\"; no map line is drawn", path(), kAreaName);
    MapNavigationStatic = 0;
    return;
  }
  // The area index is a bit position: index 3 gives mask 8. The shift is unsigned because index 31
  // lands on the sign bit of an int.
  MapNavigationStatic = static_cast<int>(1u << static_cast<unsigned>(area));
}

void MapNavigation::DoUpdate(glm::vec3 from, glm::vec3 to) {
  // Flatten appends, so without clearing, the previous route would be drawn ahead of the new one.
  wayPoint.clear();
  wayPointPath.clear();
  if (MapNavigationStatic != 0 && engine::NavMesh::CalculatePath(from, to, MapNavigationStatic, path_)) {
    Flatten(path_, MiniMapOffset, wayPoint, *lineRenderer);
  }
  if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::kAllAreas, path_)) return;
  Flatten(path_, PathDrawOffset, wayPointPath, *PathLineRenderer);
}

void MapNavigation::HideLine() {
  lineRenderer->SetPositionCount(0);
  PathLineRenderer->SetPositionCount(0);
}

}  // namespace vesk
