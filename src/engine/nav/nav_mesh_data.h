#pragma once
// One baked navigation mesh and its queries (Detour underneath). Positions in world space,
// metres. Queries look for the mesh within 2 m sideways and 4 m up or down of the given points.
#include "engine/nav/nav_mesh_hit.h"
#include "engine/nav/nav_mesh_path.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Null when the bytes are not a valid baked tile (wrong size, magic or version).
  [[nodiscard]] static std::unique_ptr<NavMeshData> FromBytes(const std::vector<std::uint8_t>& bytes);

  // As NavMesh::CalculatePath, on this mesh.
  //  start, end  world positions, metres (taken to the mesh within 2 m sideways, 4 m vertically)
  //  areaMask    bit `area` set for each area the route may cross; NavMesh::kAllAreas for any
  //  path        [out] cleared, then at most 256 corners from start to end and the status
  // Returns false when the path is Invalid.
  [[nodiscard]] bool CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path) const;
  // As NavMesh::SamplePosition, on this mesh.
  //  maxDistance  metres [>= 0]; negative or NaN finds nothing
  [[nodiscard]] std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const;
  // Slides from `from` toward `to` over the surface, stopping at walls and at areas outside the
  // mask; the point reached, at the mesh's height there.
  //  from, to  world positions, metres; `from` is taken to the mesh as for CalculatePath
  //  areaMask  as for CalculatePath
  // `from` unchanged when it is off the mesh. Crosses at most 16 polygons per call.
  [[nodiscard]] glm::vec3 MoveAlongSurface(glm::vec3 from, glm::vec3 to, int areaMask) const;

  [[nodiscard]] int polygonCount() const;
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  NavMeshData() = default;
  std::vector<std::uint8_t> bytes_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

}  // namespace engine
