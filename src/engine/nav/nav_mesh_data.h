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

  // Null when the bytes are not a valid baked tile.
  [[nodiscard]] static std::unique_ptr<NavMeshData> FromBytes(const std::vector<std::uint8_t>& bytes);

  // Fills `path` (cleared first); false when it is Invalid.
  bool CalculatePath(glm::vec3 start, glm::vec3 end, int areaMask, NavMeshPath& path) const;
  // The nearest mesh point within `maxDistance` [>= 0] on an area in the mask.
  [[nodiscard]] std::optional<NavMeshHit> SamplePosition(glm::vec3 point, float maxDistance, int areaMask) const;
  // Moves from `from` toward `to` along the surface, stopping at walls; the point reached.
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
