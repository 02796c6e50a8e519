/*
 * Collects the geometry and area volumes for a navigation mesh build and computes a hash of them.
 * Gather walks the world and lets each source and area component append itself; AddBox and AddMesh
 * turn shapes into world-space triangles. Vertices are flat x, y, z floats, triangles are index
 * triples into them, and triangleAreas holds one entry per triangle, so these lists must grow
 * together. Hash covers the settings and all of the lists in order.
 */
#include "engine/nav/nav_build_input.h"

#include "engine/core/world.h"
#include "engine/nav/nav_area.h"
#include "engine/nav/nav_mesh_source.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cstring>

namespace engine {
namespace {

// FNV-1a, 64 bits: stable across runs and machines of the same byte order.
struct Hasher {
  std::uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  template <typename T>
  void Value(const T& v) {
    // Hashes the raw bytes, so T must have no padding, and +0 and -0 count as different values.
    Bytes(&v, sizeof v);
  }
  template <typename T>
  void List(const std::vector<T>& v) {
    // The length goes in first so that bytes moving from the end of one list to the start of the
    // next change the hash.
    Value(static_cast<std::uint64_t>(v.size()));
    if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
  }
};

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }

}  // namespace

void NavBuildInput::AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size, int area) {
  // Taken before anything is appended: indices are relative to this shape's first vertex, and
  // three floats make one vertex.
  const int base = static_cast<int>(vertices.size() / 3);
  glm::vec3 corners[8];
  glm::vec3 mid(0.f);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the x, y and z side, so corner 5 is +x, -y, +z. kFaces relies on
    // this numbering.
    const glm::vec3 local = center + 0.5f * size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    corners[i] = Apply(localToWorld, local);
    mid += corners[i] / 8.f;
    vertices.insert(vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
  }
  // Each face lists its corners in order around the edge, so the two triangles cut along the
  // diagonal 0-2 cover it without overlap.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    const glm::vec3 faceMid = (corners[f[0]] + corners[f[1]] + corners[f[2]] + corners[f[3]]) / 4.f;
    // Tested on the transformed corners, so a mirroring matrix still ends up with outward faces.
    const glm::vec3 n = glm::cross(corners[f[1]] - corners[f[0]], corners[f[2]] - corners[f[0]]);
    // Recast reads the winding for the up side, so every face must wind outward.
    const bool outward = glm::dot(n, faceMid - mid) >= 0;
    const int order[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
    for (const auto& t : order) {
      if (outward)
        triangles.insert(triangles.end(), {base + t[0], base + t[1], base + t[2]});
      else
        triangles.insert(triangles.end(), {base + t[0], base + t[2], base + t[1]});
      triangleAreas.push_back(static_cast<std::uint8_t>(area));
    }
  }
}

void NavBuildInput::AddMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& meshVertices,
                            const std::vector<int>& meshTriangles, int area) {
  const int base = static_cast<int>(vertices.size() / 3);
  for (const glm::vec3& v : meshVertices) {
    const glm::vec3 w = Apply(localToWorld, v);
    vertices.insert(vertices.end(), {w.x, w.y, w.z});
  }
  // Stops before an incomplete triple at the end of the list.
  for (std::size_t i = 0; i + 2 < meshTriangles.size(); i += 3) {
    // With 8 vertices already stored, mesh index 2 becomes 10.
    triangles.insert(triangles.end(),
                     {base + meshTriangles[i], base + meshTriangles[i + 1], base + meshTriangles[i + 2]});
    triangleAreas.push_back(static_cast<std::uint8_t>(area));
  }
}

std::uint64_t NavBuildInput::Hash() const {
  Hasher h;
  // A changed format version changes the hash even when the geometry is the same.
  h.Value(kFormatVersion);
  const NavMeshBuildSettings& s = settings;
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.minRegionArea})
    h.Value(f);
  h.List(vertices);
  h.List(triangles);
  h.List(triangleAreas);
  h.Value(static_cast<std::uint64_t>(volumes.size()));
  for (const NavAreaVolume& v : volumes) {
    // Corner y is left out because the footprint ignores it; minY and maxY carry the height.
    for (const glm::vec3& c : v.corners) {
      h.Value(c.x);
      h.Value(c.z);
    }
    h.Value(v.minY);
    h.Value(v.maxY);
    h.Value(v.area);
  }
  return h.h;
}

NavBuildInput NavBuildInput::Gather(const World& world, const NavMeshBuildSettings& settings) {
  NavBuildInput input;
  input.settings = settings;
  for (const auto& scene : world.scenes()) {
    if (!scene->isLive()) continue;
    for (const auto& root : scene->roots()) {
      if (root->isDestroyed()) continue;
      // Components append in traversal order and Hash reads the lists in order, so the same
      // content visited in another order can hash differently.
      for (const NavMeshSource* s : root->GetComponentsInChildren<NavMeshSource>()) s->AppendTo(input);
      for (const NavArea* a : root->GetComponentsInChildren<NavArea>()) a->AppendTo(input);
    }
  }
  return input;
}

}  // namespace engine
