/*
 * Turns a box component into a world-space footprint with a height range and adds it to the
 * navigation build input.
 */
#include "engine/nav/nav_area.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

void NavArea::AppendTo(NavBuildInput& input) const {
  const int index = NavMesh::GetAreaFromName(area);
  // A negative index means the name is unknown; the box then adds nothing and the build goes on.
  if (index < 0) {
    Log::Warning("{}: NavArea area \"{}\" is not defined; ignored", path(), area);
    return;
  }
  const glm::mat4& m = transform().localToWorldMatrix();
  NavAreaVolume v;
  v.area = index;
  // Inverted start values let the first corner set both bounds.
  v.minY = std::numeric_limits<float>::max();
  v.maxY = std::numeric_limits<float>::lowest();
  const glm::vec3 h = 0.5f * size;
  const glm::vec2 around[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    for (float y : {-1.f, 1.f}) {
      const glm::vec3 w = glm::vec3(m * glm::vec4(center + h * glm::vec3(around[i].x, y, around[i].y), 1.f));
      v.minY = std::min(v.minY, w.y);
      v.maxY = std::max(v.maxY, w.y);
      // Both heights write the same slot, so the upper corner stays; the footprint ignores its y.
      v.corners[static_cast<std::size_t>(i)] = w;
    }
  }
  input.volumes.push_back(v);
}

void NavArea::RegisterType() {
  Register<NavArea>().Field("area", &NavArea::area).Field("center", &NavArea::center).Field("size", &NavArea::size);
}

}  // namespace engine
