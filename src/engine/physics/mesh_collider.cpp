/*
 * Checks and stores an indexed triangle mesh and builds a Bullet triangle shape from it at a given
 * scale. SetMesh takes both arrays or changes neither, and MakeShape relies on its index check to
 * read vertices without one of its own.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
// The Bullet shape keeps a pointer to its triangles, so the shape owns them.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base gets the raw pointer before mesh_ takes ownership. Moving a unique_ptr leaves the
  // triangles where they are, so that pointer stays valid; bases are initialised first, so mesh is
  // not yet empty.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
  bool ok = triangles.size() % 3 == 0;
  for (int i : triangles) ok = ok && i >= 0 && static_cast<std::size_t>(i) < vertices.size();
  if (!ok) {
    Log::Error("{}: MeshCollider.SetMesh refused a mesh with bad triangle indices", path());
    return false;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ShapeChanged();
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale) const {
  if (triangles_.empty()) return std::make_unique<btEmptyShape>();
  auto mesh = std::make_unique<btTriangleMesh>();
  auto at = [&](int i) {
    const glm::vec3 v = vertices_[static_cast<std::size_t>(i)] * scale;
    return btVector3(v.x, v.y, v.z);
  };
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3)
    mesh->addTriangle(at(triangles_[t]), at(triangles_[t + 1]), at(triangles_[t + 2]));
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
