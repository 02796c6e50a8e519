/*
 * Turns one scene object into bake geometry: the area name becomes an index, then a single shape,
 * placed by the object's world matrix, goes to the build input.
 */
#include "engine/nav/nav_mesh_source.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/nav/nav_build_input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void NavMeshSource::AppendTo(NavBuildInput& input) const {
  int index = NavMesh::GetAreaFromName(area);
  if (index < 0) {
    Log::Warning("{}: NavMeshSource area \"{}\" is not defined; read as Walkable", path(), area);
    index = NavMesh::kWalkable;
  }
  const glm::mat4& m = transform().localToWorldMatrix();
  // A BoxCollider wins when the object has both colliders.
  if (const auto* box = GetComponent<BoxCollider>()) {
    input.AddBox(m, box->center(), box->size(), index);
  } else if (const auto* mesh = GetComponent<MeshCollider>()) {
    // Translating on the right of m keeps the centre in local space, so it turns and scales with
    // the object.
    input.AddMesh(glm::translate(m, mesh->center()), mesh->vertices(), mesh->triangles(), index);
  } else {
    input.AddBox(m, center, size, index);
  }
}

void NavMeshSource::RegisterType() {
  Register<NavMeshSource>()
      .Field("area", &NavMeshSource::area)
      .Field("center", &NavMeshSource::center)
      .Field("size", &NavMeshSource::size);
}

}  // namespace engine
