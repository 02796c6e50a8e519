#pragma once
// Everything a navigation mesh is baked from: world-space triangles of the navigation sources
// with their areas, the area volumes, and the settings. Its hash keys the disk cache.
#include "engine/nav/nav_area_volume.h"
#include "engine/nav/nav_mesh_build_settings.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class World;

struct NavBuildInput {
  static constexpr std::uint32_t kFormatVersion = 1;

  NavMeshBuildSettings settings;
  std::vector<float> vertices;              // x, y, z per vertex
  std::vector<int> triangles;               // three vertex indices each
  std::vector<std::uint8_t> triangleAreas;  // one area index per triangle
  std::vector<NavAreaVolume> volumes;

  void AddBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size, int area);
  void AddMesh(const glm::mat4& localToWorld, const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
               int area);
  [[nodiscard]] std::size_t triangleCount() const { return triangleAreas.size(); }
  // Of every field above and the format version.
  [[nodiscard]] std::uint64_t Hash() const;

  // Active NavMeshSource and NavArea components of every loaded scene.
  [[nodiscard]] static NavBuildInput Gather(const World& world, const NavMeshBuildSettings& settings);
};

}  // namespace engine
