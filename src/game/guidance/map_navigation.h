#pragma once
// A simpler route drawer for the map view: between two given points it draws a map line over the
// "MapNavigationStatic" area only, flattened to MiniMapOffset, and a full path line over every
// area, flattened to PathDrawOffset.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/nav/nav_mesh_path.h"
#include "engine/render/line_renderer.h"

#include <glm/vec3.hpp>
#include <vector>

namespace vesk {

class MapNavigation : public engine::Behaviour {
  VESK_TYPE(MapNavigation, engine::Behaviour)

  static void RegisterType();
  static constexpr const char* kAreaName = "MapNavigationStatic";

  engine::Ref<engine::LineRenderer> lineRenderer;      // the map line
  engine::Ref<engine::LineRenderer> PathLineRenderer;  // the full path line
  std::vector<glm::vec3> wayPoint;
  std::vector<glm::vec3> wayPointPath;
  // Area mask of kAreaName, set when created; 0 (no map line) when the mesh has no such area.
  int MapNavigationStatic = 0;
  float MiniMapOffset = -115.f;  // height of every map line point
  float PathDrawOffset = 0.f;    // height of every full path point

  void OnCreate() override;

  void DoUpdate(glm::vec3 from, glm::vec3 to);
  // Both lines to 0 points.
  void HideLine();

 private:
  engine::NavMeshPath path_;
};

}  // namespace vesk
